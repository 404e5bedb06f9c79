/*
 * Registers the frame's commands for three modal dialogs and can show the tip of the day at start.
 * The handlers capture the frame and the services by reference, so both must outlive the
 * registered commands.
 */
#include "ui/option_dialog_commands.h"

#include "app/command_registry.h"
#include "platform/app_settings.h"
#include "platform/services.h"
#include "platform/user_data_folders.h"
#include "ui/program_services.h"
#include "ui/qt_batch_dialog.h"
#include "ui/qt_import_export_sheet.h"
#include "ui/qt_tips_dialog.h"

namespace {

void run_tips(QWidget* parent, program_services& services) {
  const std::optional<std::filesystem::path> folder = platform::get_style_sets_folder();
  // With no style sets folder the path is just file_name.
  qt_tips_dialog dialog(parent, services.profile(), folder.value_or(std::filesystem::path()) / tips_of_the_day::file_name);
  dialog.exec();
}

}  // namespace

void register_option_dialog_commands(command_registry& registry, QWidget& frame, program_services& services) {
  registry.add(command_file_import_export_options, [&frame, &services] {
    qt_import_export_sheet dialog(&frame, services.options());
    // Cancelling leaves before accept(), so the sheet's edits are not taken over.
    if (dialog.exec() != QDialog::Accepted) return;
    dialog.sheet().accept(services.options());
    // Follows accept() because it copies the options' new values into the shared state. The
    // profile gets them later, when program_services is destroyed.
    platform::current_services().state.import_export = services.options().GetValues();
  });
  registry.add(command_file_convert, [&frame, &services] {
    const platform::services& current = platform::current_services();
    const std::optional<std::filesystem::path> user_data = platform::get_user_data_folder();
    const std::optional<std::filesystem::path> style_sets = platform::get_style_sets_folder();
    std::filesystem::path start = current.folder_source.documents_folder();
    // The dialog starts in the working folder if no documents folder is known.
    if (start.empty()) start = std::filesystem::current_path();
    qt_batch_dialog dialog(&frame, services.options(), start, style_sets.value_or(std::filesystem::path()),
                           user_data ? *user_data / "BatchConvert.log" : std::filesystem::path(), services.font_folder());
    dialog.exec();
  });
  registry.add(command_help_tip_of_the_day, [&frame, &services] { run_tips(&frame, services); });
}

bool show_tips_at_start(program_services& services) {
  // A missing entry reads as 0, so the tips are shown by default.
  if (services.profile().get_int(platform::settings_section, "StartUp", 0) != 0) return false;
  run_tips(nullptr, services);
  return true;
}
