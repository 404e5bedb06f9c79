#pragma once

#include <chrono>

#include "platform/clock.h"

namespace platform {

// A clock that shows the time it was set to until it is set or advanced again.
class fixed_clock : public clock {
 public:
  explicit fixed_clock(std::chrono::system_clock::time_point time = {}) : time_(time) {}

  std::chrono::system_clock::time_point now() const override { return time_; }
  void set(std::chrono::system_clock::time_point time) { time_ = time; }
  void advance(std::chrono::system_clock::duration by) { time_ += by; }

 private:
  std::chrono::system_clock::time_point time_;
};

}  // namespace platform
