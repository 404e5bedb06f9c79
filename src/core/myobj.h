#pragma once

#include <string_view>

// Root of the model classes: identity by class name. A class answers `is_kind_of` for its own
// name and otherwise asks its base.
class myobj {
 public:
  static constexpr std::string_view class_name = "myobj";

  virtual ~myobj() = default;

  // A null name is the empty name, which no class carries.
  virtual bool is_kind_of(const char* name) const;
  virtual bool equals(const myobj* other) const;

 protected:
  myobj() = default;
  myobj(const myobj&) = default;
  myobj(myobj&&) = default;
  myobj& operator=(const myobj&) = default;
  myobj& operator=(myobj&&) = default;

  // True when `name` is exactly `own` (byte comparison; null is the empty name).
  static bool is_named(const char* name, std::string_view own);
};
