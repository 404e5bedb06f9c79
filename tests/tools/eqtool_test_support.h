#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eqtool_run.h"
#include "platform/temporary_folder.h"

inline std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs eqtool commands with the built fonts, in a fresh folder of its own.
class eqtool_fixture : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.path().empty());
    folder = scratch.path();
  }

  int run(const std::vector<std::string>& args) {
    out.str({});
    err.str({});
    return run_eqtool(args, out, err, VELMORANT_FONT_DIR);
  }

  temporary_folder scratch;
  std::filesystem::path folder;
  std::ostringstream out;
  std::ostringstream err;
};
