/*
 * Fills the export options from the current application settings; fields not set here keep their
 * struct's defaults.
 */
#include "pictures/eps/eps_export_context.h"

#include "platform/services.h"

eps_options current_eps_options() {
  const platform::app_settings& settings = platform::current_services().state.settings;
  eps_options options;
  options.show_baseline = settings.show_insert_baseline != 0;
  options.color_in_gray = settings.show_color_in_gray != 0;
  return options;
}
