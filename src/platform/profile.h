#pragma once

#include <string>
#include <string_view>

namespace platform {

// The application's settings store: named sections of named values, as the program once kept them
// in its registry key ("DIVevedav", "ImpExpOptions", "window size", ...). Section and key names
// compare without regard to ASCII case, as registry names do. A value that is missing, or that
// does not read as the requested type, answers the caller's default.
class profile {
 public:
  virtual ~profile() = default;

  virtual int get_int(std::string_view section, std::string_view key, int default_value) const = 0;
  virtual std::string get_string(std::string_view section, std::string_view key,
                                 std::string_view default_value) const = 0;

  // Both keep the value for later reads even when storing it fails; false reports the failure.
  virtual bool write_int(std::string_view section, std::string_view key, int value) = 0;
  virtual bool write_string(std::string_view section, std::string_view key, std::string_view value) = 0;
};

}  // namespace platform
