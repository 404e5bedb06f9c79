#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The font families installed on the system, listed once at start by the font engine.
class installed_font_list {
 public:
  void assign(const std::vector<std::string>& families);
  // Exact, case-sensitive match of a family name.
  bool contains(std::string_view family) const;
  bool empty() const { return families_.empty(); }

 private:
  std::set<std::string, std::less<>> families_;
};

// True when the face is one of the installed families of the installed services; false for null.
bool is_font_installed(const char* face);

}  // namespace platform
