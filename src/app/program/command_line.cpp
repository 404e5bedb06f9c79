/*
 * Turns the argument list into a start_options in one pass, from left to right. An argument is
 * taken as a file path or looked up in a table that ties option names to the flags they set. An
 * empty argument or an unknown option ends the pass at once, with error set and the later
 * arguments unread.
 */
#include "app/program/command_line.h"

#include <array>

namespace {

struct option_row {
  std::string_view name;
  bool start_options::*flag;
};

constexpr std::array<option_row, 5> option_table = {{
    {"--single-window", &start_options::single_window},
    {"--open-in-running", &start_options::open_in_running},
    {"--help", &start_options::help},
    {"-h", &start_options::help},
    {"--version", &start_options::version},
}};

}  // namespace

start_options parse_command_line(const std::vector<std::string_view>& arguments) {
  start_options options;
  bool paths_only = false;
  for (const std::string_view argument : arguments) {
    if (argument.empty()) {
      options.error = "an empty file name";
      return options;
    }
    // A lone "-" counts as a file name, and after "--" even "--help" does.
    if (paths_only || argument.front() != '-' || argument == "-") {
      options.files.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      paths_only = true;
      continue;
    }
    bool known = false;
    for (const option_row& row : option_table) {
      if (argument == row.name) {
        options.*row.flag = true;
        known = true;
      }
    }
    if (!known) {
      options.error = "unknown option \"" + std::string(argument) + "\"";
      return options;
    }
  }
  // Checked after the loop because the option may stand before, between or after the files.
  if (options.single_window && options.files.size() > 1) options.error = "--single-window edits one file";
  return options;
}

std::string_view command_line_usage() {
  return "usage: velmorant [--single-window] [--open-in-running] [--] [FILE...]\n"
         "  FILE...             equations to open, one window each\n"
         "  --single-window     edit one file in a window of its own\n"
         "  --open-in-running   hand the files to the copy of the program that runs already, if any\n"
         "  --help, --version   print this text or the version and end\n";
}
