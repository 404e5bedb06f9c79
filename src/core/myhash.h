/*
 * Extends the root class with a hash that concrete classes must supply; is_kind_of accepts this
 * class's name as well as the root's.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "core/myobj.h"

// An object that can key a `myclasshashtable`.
class myhash : public myobj {
 public:
  static constexpr std::string_view class_name = "myhash";

  bool is_kind_of(const char* name) const override;
  virtual std::int32_t hash() const = 0;

 protected:
  myhash() = default;
  myhash(const myhash&) = default;
  myhash(myhash&&) = default;
  myhash& operator=(const myhash&) = default;
  myhash& operator=(myhash&&) = default;
};
