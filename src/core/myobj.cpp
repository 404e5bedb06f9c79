/*
 * Answers kind queries by comparing class names, with myhash falling back to myobj when its own
 * name does not match.
 */
#include "core/myobj.h"

#include "core/myhash.h"

bool myobj::is_named(const char* name, std::string_view own) {
  return name != nullptr && std::string_view(name) == own;
}

bool myobj::is_kind_of(const char* name) const { return is_named(name, class_name); }

// False even for the object itself, until a class overrides it.
bool myobj::equals(const myobj*) const { return false; }

bool myhash::is_kind_of(const char* name) const {
  return is_named(name, class_name) || myobj::is_kind_of(name);
}
