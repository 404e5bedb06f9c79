#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The font families installed on the system, as the font engine lists them.
class installed_font_list {
 public:
  void assign(const std::vector<std::string>& families);
  // The families listed by `list` when a family `known` does not answer for is first asked about:
  // listing them sets up the system's fonts, which a run that asks only about the program's own
  // families never needs. `known` answers true only for families the list would hold.
  void assign_on_first_need(std::function<std::vector<std::string>()> list,
                            std::function<bool(std::string_view)> known);
  // Exact, case-sensitive match of a family name.
  bool contains(std::string_view family) const;
  bool empty() const;

 private:
  struct families {
    std::function<std::vector<std::string>()> list;  // null once listed
    std::function<bool(std::string_view)> known;
    std::set<std::string, std::less<>> names;
  };
  const std::set<std::string, std::less<>>& listed() const;

  std::shared_ptr<families> families_ = std::make_shared<families>();
};

// True when the face is one of the installed families of the installed services; false for null.
bool is_font_installed(const char* face);

}  // namespace platform
