/*
 * Supplies the current system time through an interface that implementations fill in.
 */
#pragma once

#include <chrono>

namespace platform {

class clock {
 public:
  virtual ~clock() = default;
  virtual std::chrono::system_clock::time_point now() const = 0;
};

}  // namespace platform
