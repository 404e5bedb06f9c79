#include "platform/printf_format.h"

#include <locale.h>

namespace platform::printf_detail {

namespace {

locale_t c_locale() {
  // Made once and kept for the life of the process.
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return locale;
}

}  // namespace

c_locale_scope::c_locale_scope() : previous_(uselocale(c_locale())) {}

c_locale_scope::~c_locale_scope() { uselocale(static_cast<locale_t>(previous_)); }

}  // namespace platform::printf_detail
