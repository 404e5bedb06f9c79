/*
 * Connects three menu commands to the option dialogs and prepares what each dialog needs.
 * Registration only stores the handlers; paths and requests are worked out when a command runs, so
 * they reflect the folders of that moment. The start-up tip takes the same route to the tips file
 * as the menu command.
 */
#include "app/dialogs/option_dialogs.h"

#include <optional>
#include <system_error>

#include "app/commands/command_registry.h"
#include "app/options/cimport_export_sheet.h"
#include "app/program/tips_of_the_day.h"
#include "platform/app_settings.h"
#include "platform/profile.h"
#include "platform/services.h"
#include "platform/user_data_folders.h"

namespace {

std::filesystem::path tips_file() {
  const std::optional<std::filesystem::path> folder = platform::get_style_sets_folder();
  // Without a style sets folder this is the bare file name, which is relative to the working
  // folder.
  return folder.value_or(std::filesystem::path()) / tips_of_the_day::file_name;
}

void edit_options(option_dialogs& dialogs, CImportExportOptions& options) {
  CImportExportSheet sheet(options);
  // The sheet holds its own copy, so leaving without OK changes neither the options nor the stored
  // state.
  if (!dialogs.edit_import_export_options(sheet)) return;
  // The options must take the sheet's choices before GetValues reads them, or the old values would
  // be stored.
  sheet.accept(options);
  platform::current_services().state.import_export = options.GetValues();
}

// The batch dialog starts at the documents folder, else at the working folder.
batch_dialog_request batch_request(const std::filesystem::path& font_folder) {
  batch_dialog_request request;
  request.folder = platform::current_services().folder_source.documents_folder();
  if (request.folder.empty()) {
    std::error_code error;
    // The error_code form gives an empty path on failure instead of throwing.
    request.folder = std::filesystem::current_path(error);
  }
  request.style_set_folder = platform::get_style_sets_folder().value_or(std::filesystem::path());
  if (const std::optional<std::filesystem::path> user_data = platform::get_user_data_folder()) {
    request.log_file = *user_data / "BatchConvert.log";
  }
  request.font_folder = font_folder;
  return request;
}

}  // namespace

void register_option_dialog_commands(command_registry& registry, option_dialogs& dialogs,
                                     CImportExportOptions& options, const std::filesystem::path& font_folder) {
  // The handlers hold references to the dialogs and options, which must outlive the registered
  // commands; the font folder is copied.
  registry.add(command_file_import_export_options, [&dialogs, &options] { edit_options(dialogs, options); });
  registry.add(command_file_convert, [&dialogs, font_folder] { dialogs.convert_files(batch_request(font_folder)); });
  registry.add(command_help_tip_of_the_day, [&dialogs] { dialogs.show_tips(tips_file()); });
}

bool show_tips_at_start(option_dialogs& dialogs, const platform::profile& profile) {
  // A missing entry reads as 0, so the tip is shown by default.
  if (profile.get_int(platform::settings_section, "StartUp", 0) != 0) return false;
  dialogs.show_tips(tips_file());
  return true;
}
