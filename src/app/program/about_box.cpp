/*
 * Formats the two version lines from the program's constants, copying each string view first
 * because %s needs a terminated string.
 */
#include "app/program/about_box.h"

#include "app/program/update_check.h"
#include "platform/printf_format.h"

std::string about_version_line() {
  const std::string caption(about_caption);
  const std::string version(current_version_text);
  return platform::format_text("Version No. : %s  (%s-r%d)", caption.c_str(), version.c_str(), current_build_number);
}

std::string about_build_line() {
  const std::string date(current_release_date);
  return platform::format_text("Build Date : %s", date.c_str());
}
