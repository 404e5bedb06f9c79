#include <clocale>
#include <locale>

#include <gtest/gtest.h>

#if defined(VELMORANT_START_APP)
#include "app/program/start_app.h"
#elif defined(VELMORANT_START_ENGINE)
#include "templates/engine_tables.h"
#endif

// Tests run under the caller's locale (C, or a German UTF-8 one) so that code depending on
// the process locale shows up as failures. They start what they test as the program does.
int main(int argc, char** argv) {
#if defined(VELMORANT_START_APP)
  start_app();
#elif defined(VELMORANT_START_ENGINE)
  start_engine();
#endif
  if (std::setlocale(LC_ALL, "") != nullptr) {
    try {
      std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
    }
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
