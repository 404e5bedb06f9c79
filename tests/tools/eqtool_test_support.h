#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "eqtool_run.h"

inline std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs eqtool commands with the built fonts, in a fresh folder named after the test and the
// process, so that test programs of other builds running at the same time keep their own.
class eqtool_fixture : public testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("eqtool_test_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
              std::to_string(getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  int run(const std::vector<std::string>& args) {
    out.str({});
    err.str({});
    return run_eqtool(args, out, err, VELMORANT_FONT_DIR);
  }

  std::filesystem::path folder;
  std::ostringstream out;
  std::ostringstream err;
};
