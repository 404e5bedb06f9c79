/*
 * Pins what tests read as time and services: the constructor saves TZ and switches to UTC, the
 * destructor puts the old value back, and in between the services override built from the
 * fixture's own fakes is in force.
 */
#pragma once

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/fixed_clock.h"
#include "platform/fixed_folders.h"
#include "platform/memory_profile.h"
#include "platform/scripted_prompt.h"
#include "platform/services.h"

// Installs a fixed clock and UTC as the local time zone.
class FixedLocalTime : public testing::Test {
 protected:
  FixedLocalTime() {
    const char* zone = std::getenv("TZ");
    // An unset TZ is kept apart from an empty one, so the destructor can unset it again.
    saved_zone_ = zone != nullptr ? std::optional<std::string>(zone) : std::nullopt;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  ~FixedLocalTime() override {
    if (saved_zone_) {
      setenv("TZ", saved_zone_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

  // 3 July 2024, 09:05:00 UTC.
  platform::fixed_clock clock_{std::chrono::system_clock::time_point(std::chrono::seconds(1719997500))};
  platform::memory_profile profile_;
  platform::scripted_prompt prompt_;
  platform::fixed_folders folders_;
  platform::app_state state_;
  // Built from the five members above, so it must stay below them.
  platform::services_override services_{platform::services(profile_, prompt_, clock_, folders_, state_)};

 private:
  std::optional<std::string> saved_zone_;
};
