#pragma once

class command_registry;
class program_services;
class QWidget;

// The frame's commands that open the options sheet (command_file_import_export_options), the batch
// conversion dialog (command_file_convert) and the tip of the day (command_help_tip_of_the_day).
void register_option_dialog_commands(command_registry& registry, QWidget& frame, program_services& services);

// The tip of the day as the program starts, with no parent, unless "StartUp" is set; true when
// it was shown.
bool show_tips_at_start(program_services& services);
