#include "app/view/local_input.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(LocalInput, ACompositionThatStartsWithALetterOpensTheBox) {
  struct row {
    std::string_view preedit;
    bool opens;
  };
  constexpr row rows[] = {
      {"n", true},                     // pinyin
      {"ni", true},
      {"\xE3\x85\x8E", true},          // a Hangul jamo
      {"\xE3\x81\x8B", true},          // kana
      {"\xE4\xBD\xA0", true},          // a Han character
      {"\xC3\xA9", true},              // a Latin-1 letter
      {"\xD0\xB4", true},              // Cyrillic
      {"", false},                     // no composition
      {"^", false},                    // dead keys
      {"~", false},
      {"\xC2\xB4", false},             // acute accent
      {"\xC2\xA8", false},             // diaeresis
      {"\xCB\x87", false},             // caron, a spacing modifier
      {"\xCC\x81", false},             // combining acute
      {"\xC2\xB7", false},             // the compose key's dot
      {"\xE2\x8E\x84", false},         // the compose symbol
      {"1", false},
      {"\r", false},
      {"\xFF", false},                 // not UTF-8
  };
  for (const row& r : rows) EXPECT_EQ(opens_local_input(r.preedit), r.opens) << r.preedit;
}

}  // namespace
