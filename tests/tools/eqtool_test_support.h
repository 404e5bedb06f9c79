#pragma once

#include <filesystem>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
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

// An environment variable set for the object's lifetime, then put back as it was; the time zone is
// read again on both changes.
class scoped_environment {
 public:
  scoped_environment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
    tzset();
  }
  ~scoped_environment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
    tzset();
  }
  scoped_environment(const scoped_environment&) = delete;
  scoped_environment& operator=(const scoped_environment&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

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

  // The output of a command run through the shell; its status in `status`.
  std::string shell(const std::string& command, int& status) {
    const std::filesystem::path log = folder / "shell.log";
    status = std::system((command + " > " + log.string() + " 2>&1").c_str());
    return read_bytes(log);
  }

  temporary_folder scratch;
  std::filesystem::path folder;
  std::ostringstream out;
  std::ostringstream err;
};
