#pragma once

#include <cstdint>

namespace platform {

// The keyboard as it is at the moment of the call, by virtual-key code (virtual_keys.h).
class key_state {
 public:
  virtual ~key_state() = default;
  // The key is held down.
  virtual bool is_down(std::int32_t virtual_key) const = 0;
  // A lock key (Caps Lock) is toggled on.
  virtual bool is_toggled(std::int32_t virtual_key) const = 0;
};

}  // namespace platform
