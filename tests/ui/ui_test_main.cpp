#include <cstdlib>

#include <QApplication>

#include <gtest/gtest.h>

#include "app/start_app.h"

// The window tests run on Qt's offscreen platform unless the caller names another, with their
// own config folder so that no user setting takes part.
int main(int argc, char** argv) {
  start_app();
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  char config[] = "/tmp/velmorant-ui-test-XXXXXX";
  if (mkdtemp(config) != nullptr) setenv("XDG_CONFIG_HOME", config, 1);
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
