#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/clips/clip_folder_files.h"
#include "app/palettes/user_item_list.h"
#include "fuzz_require.h"

// The side bars' own files as any file on disk may hold them: a clip file, a "Clips.lst" and a
// "UserItemList.qjd". Each reads to something that writes back and reads the same again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  if (const std::optional<std::string> text = parse_clip_bytes(bytes)) {
    require(text->size() + 4 == size);
    require(pack_clip_bytes(*text) == bytes);
  }

  for (const std::string& name : parse_clip_list(bytes)) {
    require(!name.empty());
    require(name.find('\n') == std::string::npos);
  }

  const user_item_list items = parse_user_item_list(bytes);
  for (std::size_t i = 0; i < items.count(); ++i) {
    require(items.items()[i].kind != 123);
    for (std::size_t j = i + 1; j < items.count(); ++j) require(!(items.items()[i] == items.items()[j]));
  }
  const std::string written = pack_user_item_list(items);
  require(pack_user_item_list(parse_user_item_list(written)) == written);
  return 0;
}
