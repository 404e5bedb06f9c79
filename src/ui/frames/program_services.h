#pragma once

#include <filesystem>
#include <memory>

#include "app/settings/application_settings.h"
#include "app/settings/cimport_export_options.h"
#include "platform/app_state.h"
#include "platform/fixed_key_state.h"
#include "platform/freetype_font_engine.h"
#include "platform/ini_file_profile.h"
#include "platform/services.h"
#include "platform/system_time_clock.h"
#include "platform/xdg_folders.h"
#include "ui/frames/qt_platform.h"

// The services of one run of the program, installed for the object's lifetime: the profile in
// the user's config folder, the XDG folders, message boxes over Qt, the FreeType engine over the
// program's fonts, and the keyboard as the last input event left it. Loads the settings.
class program_services {
 public:
  explicit program_services(const std::filesystem::path& font_folder);
  ~program_services();
  program_services(const program_services&) = delete;
  program_services& operator=(const program_services&) = delete;

  platform::freetype_font_engine& fonts() { return fonts_; }
  platform::profile& profile() { return profile_; }
  // Holds the profile's writes until the batch ends, to store them in one rewrite of the file.
  platform::ini_file_profile::batch profile_batch() { return platform::ini_file_profile::batch(profile_); }
  const platform::clock& clock() const { return clock_; }
  // The keys held with the input event being handled; the view sets them from each event.
  platform::fixed_key_state& keys() { return keys_; }
  application_settings& settings() { return settings_; }
  CImportExportOptions& options() { return options_; }
  const std::filesystem::path& font_folder() const { return font_folder_; }

 private:
  std::filesystem::path font_folder_;
  platform::xdg_folders folders_;
  platform::ini_file_profile profile_;
  qt_prompt prompt_;
  platform::system_time_clock clock_;
  platform::app_state state_;
  platform::freetype_font_engine fonts_;
  platform::fixed_key_state keys_;
  application_settings settings_;
  CImportExportOptions options_;
  std::unique_ptr<platform::services_override> override_;
};

// The folder of the program's fonts: "share/velmorant/fonts" beside the installed program's
// "bin", else the build tree's.
std::filesystem::path find_font_folder(const std::filesystem::path& program);
// The program's own tips file: "share/velmorant/tips.txt" beside the installed program's "bin",
// else the source tree's.
std::filesystem::path find_tips_file(const std::filesystem::path& program);
