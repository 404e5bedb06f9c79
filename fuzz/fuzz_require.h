#pragma once

#include <cstdlib>

// Stops the fuzz run with a finding when a property of the target does not hold.
inline void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}
