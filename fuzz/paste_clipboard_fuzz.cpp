#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editing/caction_paste.h"
#include "editing/ceqn_editor.h"
#include "editing/clipboard_blocks.h"
#include "fuzz_require.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_check.h"
#include "platform/clipboard.h"
#include "platform/platform_doubles.h"

namespace {

// The clipboard formats the first input byte chooses from.
constexpr std::string_view formats[] = {"CF_TEXT", "CF_VELMORANT", "CF_METAFILEPICT", "PNG", "image/png"};

}  // namespace

// The first byte chooses where the rest goes (a clipboard format, or a dropped text) and whether
// paste runs with a selection and as text. Every block reader must stay inside the block; paste,
// undo and redo must leave a sound tree.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const installed_doubles doubles;
  const std::uint8_t choice = data[0];
  const std::string_view block(reinterpret_cast<const char*>(data + 1), size - 1);

  own_text_in_metafile(block);
  own_text_in_png(block);
  unpack_equation_data(block);
  decode_percent_dollars(block);

  platform::memory_clipboard clipboard;
  ceqn_editor editor;
  editor.clipboard = &clipboard;
  const std::size_t format = choice % 6;
  if (format < 5) {
    clipboard.set(formats[format], block);
  } else {
    editor.paste_options.has_dropped_text = true;
    editor.paste_options.dropped_text = mystring(std::string(block).c_str());
  }
  editor.paste_options.as_text = (choice & 0x40) != 0;
  if ((choice & 0x80) != 0) {
    editor.type_char('a', false);
    editor.select_all();
  }
  const bool pasted = editor.paste();
  require(ceq_check(editor.root()).empty());
  if (pasted) {
    require(editor.undo());
    require(ceq_check(editor.root()).empty());
    require(editor.redo());
    require(ceq_check(editor.root()).empty());
  }
  return 0;
}
