/*
 * Starts the engine before registering the clipboard conversions, and loads the XML module on a
 * separate thread.
 */
#include "app/program/start_app.h"

#include "app/clipboard/clipboard_conversions.h"
#include "convert/tree/cml_xml_library.h"
#include "templates/engine_tables.h"

void start_app() {
  start_engine();
  register_clipboard_conversions();
}

std::jthread preload_xml_module() {
  return std::jthread([] { xml_module(); });
}
