#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/palettes/palette_category.h"
#include "app/palettes/palette_item.h"
#include "fuzz_require.h"

// A palette item dropped on the view by any program: the record must name a real group or
// nothing, and read back the same after packing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view record(reinterpret_cast<const char*>(data), size);
  const std::optional<palette_item> item = unpack_palette_item(record);
  if (!item) return 0;
  require(size == palette_item_record_size);
  require(item->kind == palette_kind_template || item->kind == palette_kind_symbol);
  require(item->group >= 0 && item->group < palette_group_count && item->item >= 0);
  require(pack_palette_item(*item) == record);
  return 0;
}
