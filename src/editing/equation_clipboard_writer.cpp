/*
 * Puts one equation, given as own text, on the clipboard in the formats a bit mask selects.
 * copy_equation_to_clipboard first parses the text, then empties the clipboard and sets the
 * formats in turn. It sets the own format and the own text itself and leaves pictures and
 * converted texts to the installed producers, a process-wide pair of function pointers that
 * registration or an override replaces.
 */
#include "editing/equation_clipboard_writer.h"

#include "core/mybufferinputstream.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "platform/clipboard.h"
#include "platform/message_box.h"

namespace {

constexpr std::string_view own_format = "CF_VELMORANT";

clipboard_producers& installed() {
  static clipboard_producers producers;
  return producers;
}

// Parses the whole text only to see whether a tree comes back; the tree itself is not used.
bool is_document(std::string_view text) {
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  const ceq_ptr root(reader.import_document(&stream, 0));
  return root != nullptr;
}

}  // namespace

void register_clipboard_producers(const clipboard_producers& producers) { installed() = producers; }

const clipboard_producers& current_clipboard_producers() { return installed(); }

clipboard_producers_override::clipboard_producers_override(const clipboard_producers& replacement)
    : previous_(installed()) {
  installed() = replacement;
}

clipboard_producers_override::~clipboard_producers_override() { installed() = previous_; }

bool copy_equation_to_clipboard(platform::clipboard& clipboard, std::string_view own_text, std::uint32_t mask) {
  // Checked before clear(), so text that does not parse leaves the clipboard as it was.
  if (!is_document(own_text)) return false;
  const clipboard_producers& producers = current_clipboard_producers();
  bool result = true;
  // No object server stands behind the object bits here: nothing goes on the clipboard before the
  // formats below, so it is emptied for every copy and no earlier block outlives it.
  clipboard.clear();
  if ((mask & copy_own_format) != 0 && !clipboard.set(own_format, own_text)) result = false;
  if ((mask & copy_pictures) != 0) {
    if (producers.pictures == nullptr || !producers.pictures(own_text, mask & copy_pictures, clipboard)) result = false;
  }
  // Own text wins over the converted texts: mask 0x820000 asks for own text and LaTeX, and only
  // the own text is set.
  if ((mask & copy_own_text) != 0) {
    if (!clipboard.set(platform::clipboard_text, own_text)) result = false;
  } else if ((mask & copy_converted_texts) != 0) {
    std::string text;
    std::string error;
    std::string method;
    if (producers.text == nullptr) return false;
    if (!producers.text(own_text, mask, text, error, method)) {
      platform::message_box_printf<const char*, const char*>("Error while Exporting!!\n%s from %s.", error.c_str(),
                                                             method.c_str());
      return false;
    }
    if (!clipboard.set(platform::clipboard_unicode_text, text)) result = false;
  }
  return result;
}
