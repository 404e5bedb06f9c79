#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>

#include <gtest/gtest.h>

#include "app/program/start_app.h"

namespace {

// Every test starts with a config folder of its own, so that settings one test stores (a palette
// scale, a bar's place) never reach the next one in the same process, as under ctest.
class fresh_config_folder : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    folder_ = "/tmp/velmorant-ui-test-XXXXXX";
    if (mkdtemp(folder_.data()) != nullptr) setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
  }
  void OnTestEnd(const testing::TestInfo&) override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string folder_;
};

}  // namespace

// The window tests run on Qt's offscreen platform unless the caller names another, with their
// own config folders so that no user setting takes part.
int main(int argc, char** argv) {
  start_app();
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new fresh_config_folder);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
