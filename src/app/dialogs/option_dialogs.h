#pragma once

#include <filesystem>

#include "app/settings/cimport_export_options.h"

class CImportExportSheet;
class command_registry;
namespace platform {
class profile;
}

// What File > Convert opens with.
struct batch_dialog_request {
  std::filesystem::path folder;  // the folder listed first
  std::filesystem::path style_set_folder;
  std::filesystem::path log_file;  // empty without a user data folder
  std::filesystem::path font_folder;
};

// The option dialogs the frame's commands open. The window plugs its dialogs in; tests script
// the answers.
class option_dialogs {
 public:
  virtual ~option_dialogs() = default;

  // The Import/Export Options sheet over a working copy of the options; true when it ended with
  // OK, the user's choices then in the sheet.
  virtual bool edit_import_export_options(CImportExportSheet& sheet) = 0;
  // The batch conversion dialog, which converts and reports itself.
  virtual void convert_files(const batch_dialog_request& request) = 0;
  // The tip of the day, read from the tips file, which need not exist.
  virtual void show_tips(const std::filesystem::path& tips_file) = 0;
};

// Registers the commands that open the options sheet (command_file_import_export_options), the
// batch conversion dialog (command_file_convert) and the tip of the day
// (command_help_tip_of_the_day).
void register_option_dialog_commands(command_registry& registry, option_dialogs& dialogs,
                                     CImportExportOptions& options, const std::filesystem::path& font_folder);

// The tip of the day as the program starts, unless "StartUp" is set; true when it was shown.
bool show_tips_at_start(option_dialogs& dialogs, const platform::profile& profile);
