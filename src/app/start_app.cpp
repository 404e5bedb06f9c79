/*
 * Starts the engine first, then registers the clipboard conversions.
 */
#include "app/start_app.h"

#include "app/clipboard_conversions.h"
#include "templates/engine_tables.h"

void start_app() {
  start_engine();
  register_clipboard_conversions();
}
