/*
 * Supplies the real wall-clock time to code that takes a clock.
 */
#pragma once

#include <chrono>

#include "platform/clock.h"

namespace platform {

class system_time_clock : public clock {
 public:
  std::chrono::system_clock::time_point now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace platform
