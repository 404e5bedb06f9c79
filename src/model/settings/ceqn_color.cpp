/*
 * Stores a colour name in a fixed buffer that is cleared first, so a NUL always ends it, and reads
 * it up to the first NUL.
 */
#include "model/settings/ceqn_color.h"

#include <algorithm>

std::string_view color_unit_t::name_view() const {
  const auto end = std::find(name.begin(), name.end(), '\0');
  return {name.data(), static_cast<std::size_t>(end - name.begin())};
}

void color_unit_t::set_name(std::string_view text) {
  name.fill('\0');
  const std::size_t n = std::min(text.size(), name_size - 1);
  std::copy_n(text.begin(), n, name.begin());
}
