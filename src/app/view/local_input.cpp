#include "app/view/local_input.h"

#include <cstdint>
#include <vector>

#include "app/view/view_rules.h"

namespace {

// Code points of dead keys and compose sequences: spacing modifiers, combining marks, and the
// punctuation and symbol blocks (U+2000 ... U+2BFF). Latin-1's symbols are listed one by one.
bool is_mark_or_symbol(std::uint16_t code) {
  if (code < 0x80) return !((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'));
  if (code < 0x100) return code < 0xC0 || code == 0xD7 || code == 0xF7;
  return (code >= 0x2B0 && code <= 0x36F) || (code >= 0x2000 && code <= 0x2BFF);
}

}  // namespace

bool opens_local_input(std::string_view preedit_utf8) {
  const std::vector<input_step> steps = input_method_steps(preedit_utf8);
  return !steps.empty() && !steps.front().line_break && !is_mark_or_symbol(steps.front().character);
}
