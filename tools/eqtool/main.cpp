// eqtool: a developer tool over the engine. See eqtool_run.h for its commands.

#include <iostream>
#include <string>
#include <vector>

#include "app/program/start_app.h"
#include "eqtool_run.h"

int main(int argc, char** argv) {
  start_app();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return run_eqtool(args, std::cout, std::cerr, VELMORANT_FONT_DIR);
}
