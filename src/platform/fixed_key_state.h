#pragma once

#include <cstdint>
#include <set>

#include "platform/key_state.h"

namespace platform {

// A keyboard that holds the keys it is told to hold (tests, scripts); nothing is down at first.
class fixed_key_state : public key_state {
 public:
  bool is_down(std::int32_t virtual_key) const override { return down_.contains(virtual_key); }
  bool is_toggled(std::int32_t virtual_key) const override { return toggled_.contains(virtual_key); }

  void press(std::int32_t virtual_key) { down_.insert(virtual_key); }
  void release(std::int32_t virtual_key) { down_.erase(virtual_key); }
  void set_toggled(std::int32_t virtual_key, bool on) {
    if (on) {
      toggled_.insert(virtual_key);
    } else {
      toggled_.erase(virtual_key);
    }
  }
  void release_all() { down_.clear(); }

 private:
  std::set<std::int32_t> down_;
  std::set<std::int32_t> toggled_;
};

}  // namespace platform
