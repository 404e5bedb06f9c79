#pragma once

class command_registry;
class program_services;
class QWidget;

// The frame's commands that open the options sheet (32772), the batch conversion dialog (32773)
// and the tip of the day (32903).
void register_option_dialog_commands(command_registry& registry, QWidget& frame, program_services& services);

// The tip of the day as the program starts, with no parent, unless "StartUp" is set; true when
// it was shown.
bool show_tips_at_start(program_services& services);
