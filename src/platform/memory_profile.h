#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/profile.h"

namespace platform {

// Orders names by their bytes with ASCII letters folded to lower case.
struct ascii_no_case_less {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

using profile_section = std::map<std::string, std::string, ascii_no_case_less>;
using profile_sections = std::map<std::string, profile_section, ascii_no_case_less>;

// A profile held in memory only: the test double, and the store behind the file-backed profile.
// Integers are kept as their decimal text, so an integer may also be read as a string.
class memory_profile : public profile {
 public:
  int get_int(std::string_view section, std::string_view key, int default_value) const override;
  std::string get_string(std::string_view section, std::string_view key,
                         std::string_view default_value) const override;
  bool write_int(std::string_view section, std::string_view key, int value) override;
  bool write_string(std::string_view section, std::string_view key, std::string_view value) override;

  const profile_sections& sections() const { return sections_; }
  // The stored text of a value; null when there is none.
  const std::string* find(std::string_view section, std::string_view key) const;

 private:
  profile_sections sections_;
};

// Reads a decimal integer with optional sign, allowing blanks around it; false for anything else
// and for values outside int.
bool parse_profile_int(std::string_view text, int& value);

}  // namespace platform
