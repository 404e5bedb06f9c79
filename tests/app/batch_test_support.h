#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/batch/cbatch_convert.h"
#include "platform/app_state.h"
#include "platform/fixed_clock.h"
#include "platform/fixed_folders.h"
#include "platform/fixed_key_state.h"
#include "platform/freetype_font_engine.h"
#include "platform/memory_profile.h"
#include "platform/scripted_prompt.h"
#include "platform/services.h"
#include "../platform/temporary_folder.h"

inline std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A batch run's world: the real fonts the pictures are drawn with, a clock that stands at Sun Dec
// 13 15:53:25 2026 in UTC as the local zone, a prompt that records the messages, and a fresh
// folder for the outputs.
class BatchTest : public testing::Test {
 protected:
  BatchTest() {
    if (const char* zone = std::getenv("TZ")) saved_zone_ = zone;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  ~BatchTest() override {
    if (saved_zone_) {
      setenv("TZ", saved_zone_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

  static platform::app_state without_font_check() {
    platform::app_state state;
    state.settings.check_missing_font = 0;
    return state;
  }

  // A run into `folder` (made when missing) with logging on, the log kept in memory.
  batch_settings settings_for(int target, const std::filesystem::path& folder) const {
    std::filesystem::create_directories(folder);
    batch_settings settings;
    settings.output_folder = folder;
    settings.target_kind = target;
    settings.logging_flag = 1;
    settings.font_folder = VELMORANT_FONT_DIR;
    return settings;
  }

  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& message : prompt.messages) texts.push_back(message.text);
    return texts;
  }

  static constexpr std::chrono::seconds start_time{1797177205};  // 2026-12-13 15:53:25 UTC

  platform::memory_profile profile;
  platform::scripted_prompt prompt;
  platform::fixed_clock clock{std::chrono::system_clock::time_point(start_time)};
  platform::fixed_folders folders;
  platform::app_state state = without_font_check();
  platform::fixed_key_state keys;
  platform::freetype_font_engine fonts{VELMORANT_FONT_DIR};
  platform::services_override installed{platform::services{profile, prompt, clock, folders, state, fonts, keys}};
  temporary_folder temp;

 private:
  std::optional<std::string> saved_zone_;
};
