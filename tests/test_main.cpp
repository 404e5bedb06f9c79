#include <clocale>
#include <locale>

#include <gtest/gtest.h>

// Tests run under the caller's locale (C, or a German UTF-8 one) so that code depending on
// the process locale shows up as failures.
int main(int argc, char** argv) {
  if (std::setlocale(LC_ALL, "") != nullptr) {
    try {
      std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
    }
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
