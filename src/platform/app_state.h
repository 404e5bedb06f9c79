#pragma once

#include "platform/app_settings.h"
#include "platform/import_export_values.h"
#include "platform/installed_fonts.h"
#include "platform/main_window_values.h"
#include "platform/missing_fonts.h"

namespace platform {

// The process-wide values the engine reads and the application keeps up to date.
struct app_state {
  app_settings settings;
  import_export_values import_export;
  installed_font_list installed_fonts;
  missing_font_list missing_fonts;
  main_window_values main_window;
  bool user_data_folder_reported = false;  // the folder failure message was shown this run
  bool composed_font_names_reported = false;  // the EPS warning about composed font names was shown this run
  bool show_cursor = true;                 // View > Show Cursor: on at every start, not saved
  bool application_key = true;             // Edit > Use Orvek Application key: on at every start, not saved
};

}  // namespace platform
