#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string_view>

#include "platform/app_state.h"
#include "platform/clock.h"
#include "platform/fake_font_engine.h"
#include "platform/fixed_clock.h"
#include "platform/fixed_folders.h"
#include "platform/font_engine.h"
#include "platform/freetype_font_engine.h"
#include "platform/memory_profile.h"
#include "platform/prompt.h"
#include "platform/services.h"
#include "platform/system_time_clock.h"

// Messages go to the error stream; questions take their default answer, Yes.
class stream_prompt final : public platform::prompt {
 public:
  explicit stream_prompt(std::ostream& err) : err_(err) {}
  platform::message_answer show(std::string_view text, platform::message_buttons buttons,
                                platform::message_icon icon) override;
  void beep() override {}

 private:
  std::ostream& err_;
};

enum class tool_fonts { real, fake };

// The program's start-up defaults for one run of the tool, installed for the object's lifetime: an
// empty profile (every setting at its default), no user folders, the settings loaded from that
// profile, and the installed families of the font engine in use. Real fonts come from the font
// folder, registered with the engine; the clock shows the system time, or stands at `fixed_time`
// when given.
class tool_services {
 public:
  tool_services(tool_fonts fonts, const std::filesystem::path& font_folder,
                std::optional<std::chrono::system_clock::time_point> fixed_time, std::ostream& err);
  tool_services(const tool_services&) = delete;
  tool_services& operator=(const tool_services&) = delete;

  // The FreeType engine; null on fake metrics.
  platform::freetype_font_engine* real_fonts() const { return real_fonts_.get(); }

 private:
  platform::memory_profile profile_;
  stream_prompt prompt_;
  platform::fixed_clock fixed_clock_;
  platform::system_time_clock system_clock_;
  platform::fixed_folders folders_;
  platform::app_state state_;
  std::unique_ptr<platform::freetype_font_engine> real_fonts_;
  platform::fake_font_engine fake_fonts_;
  std::unique_ptr<platform::services_override> override_;
};
