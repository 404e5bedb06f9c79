#pragma once

#include <cstdint>

namespace platform {

// One physical key as the toolkits on Linux report it (the native scan code of a key event: the
// XKB key code, the kernel's input code plus 8) and the virtual-key code the editor reads it as.
struct toolkit_key_row {
  std::uint32_t scan_code;
  std::int32_t virtual_key;
};

// The virtual-key code of a key event's native scan code; 0 for a key the editor does not know.
// Keys go by their place on the keyboard, so the punctuation keys and the extra key of ISO
// keyboards (226) are the same keys on every layout.
std::int32_t virtual_key_from_scan_code(std::uint32_t scan_code);

}  // namespace platform
