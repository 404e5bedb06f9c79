#include "platform/installed_fonts.h"

#include "platform/services.h"

namespace platform {

void installed_font_list::assign(const std::vector<std::string>& families) {
  families_ = std::set<std::string, std::less<>>(families.begin(), families.end());
}

bool installed_font_list::contains(std::string_view family) const { return families_.contains(family); }

bool is_font_installed(const char* face) {
  if (face == nullptr) return false;
  return current_services().state.installed_fonts.contains(face);
}

}  // namespace platform
