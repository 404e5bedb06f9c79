#pragma once

#include <string>
#include <string_view>
#include <vector>

// What the program's command line asks for. It takes file paths and the options below only; a
// path is never read as an option (after "--" or when it does not start with "-"), so a file whose
// name contains some switch's text is simply opened.
struct start_options {
  std::vector<std::string> files;  // in command-line order
  bool single_window = false;      // "--single-window": edit one file in a window of its own
  bool open_in_running = false;    // "--open-in-running": hand the files to a running copy first
  bool help = false;               // "--help" or "-h"
  bool version = false;            // "--version"
  std::string error;               // non-empty when the command line cannot be used
};

// Parses the arguments after the program name.
start_options parse_command_line(const std::vector<std::string_view>& arguments);

// The usage text that "--help" prints and an error follows.
std::string_view command_line_usage();
