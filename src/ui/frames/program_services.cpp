/*
 * Sets up the platform services for a run of the program, loads the settings through them and
 * saves the options at the end.
 */
#include "ui/frames/program_services.h"

#include "app/clipboard/clipboard_conversions.h"
#include "app/program/shipped_files.h"
#include "editing/equation_clipboard_writer.h"

namespace {

// Kept outside the class because pictures_with_svg is a plain function and has no program_services
// object to ask.
std::filesystem::path& outline_folder() {
  static std::filesystem::path folder;
  return folder;
}

// The pictures of a copy, and with the PNG picture the SVG picture, which other programs on this
// desktop read as well.
bool pictures_with_svg(std::string_view own_text, std::uint32_t mask, platform::clipboard& clipboard) {
  return clipboard_pictures_with_svg(own_text, mask, clipboard, outline_folder());
}

}  // namespace

program_services::program_services(const std::filesystem::path& font_folder)
    : font_folder_(font_folder), profile_(platform::ini_file_profile::default_file(folders_)), fonts_(font_folder) {
  // Must precede load_settings, which reads through current_services(). override_ is the last
  // member, so it is destroyed first, while the services handed to it still exist.
  override_ = std::make_unique<platform::services_override>(
      platform::services(profile_, prompt_, clock_, folders_, state_, fonts_, keys_));
  load_settings(platform::current_services(), settings_, options_);
  outline_folder() = font_folder / "svg";
  register_clipboard_producers({pictures_with_svg, clipboard_text});
}

program_services::~program_services() {
  // Ends after Save, at the close of the destructor body, when profile_ still exists to take the
  // writes.
  const platform::ini_file_profile::batch batch(profile_);
  options_.Save(profile_);
}

std::filesystem::path find_font_folder(const std::filesystem::path& program) {
  return shipped_folder(program, "fonts", VELMORANT_FONT_DIR);
}

std::filesystem::path find_tips_file(const std::filesystem::path& program) {
  return shipped_file(program, "tips.txt", VELMORANT_TIPS_FILE);
}
