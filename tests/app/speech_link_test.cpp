/*
 * Checks how a spoken text becomes a web address, or no address at all. speech_link_url takes the
 * option values and the text; the first test varies the text and the use-link number, the second
 * varies only the user's page with a fixed text.
 */
#include "app/commands/speech_link.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(SpeechLink, TextIsAppendedPercentEncodedToTheChosenPage) {
  ImpExpOptionValues values;
  values.speech_default_link = "https://tts.example.org/say?lang=en&q=";
  const struct {
    short use_link;
    std::string text;
    std::optional<std::string> url;
  } cases[] = {
      {0, "x squared", std::nullopt},  // the platform's voice speaks it
      {1, "x squared", "http://speech.velmorant.example/?url=QTrel&dir=en&text=x%20squared"},
      {2, "a & b = c; rm -rf ~", "https://tts.example.org/say?lang=en&q=a%20%26%20b%20%3D%20c%3B%20rm%20-rf%20~"},
      {2, "\"quoted\" 'text' $(cmd) `cmd` #frag ?q", "https://tts.example.org/say?lang=en&q=%22quoted%22%20%27text%27%20%24%28cmd%29%20%60cmd%60%20%23frag%20%3Fq"},
      // The text is UTF-8 already: each byte is encoded once.
      {2, "caf\xC3\xA9 \xE2\x82\xAC \xE2\x88\x80",
       "https://tts.example.org/say?lang=en&q=caf%C3%A9%20%E2%82%AC%20%E2%88%80"},
      {2, "", std::nullopt},
      {3, "x", std::nullopt},
  };
  for (const auto& c : cases) {
    // The user's page stays set for all rows, so the row with 1 also shows that the built-in page
    // is used in spite of it, and the rows with 0 and 3 that a page alone yields no address.
    values.math_speech_use_link = c.use_link;
    EXPECT_EQ(speech_link_url(values, c.text), c.url) << c.text;
  }
}

TEST(SpeechLink, OnlyWebPagesAreOpened) {
  ImpExpOptionValues values;
  values.math_speech_use_link = 2;
  const struct {
    const char* page;
    bool opened;
  } cases[] = {
      {"http://host/?text=", true},
      {"HTTPS://host/x?t=", true},
      {"", false},  // the text alone would reach the shell
      {"file:///etc/passwd?", false},
      {"javascript:alert(1)//", false},
      {"/usr/bin/speak ", false},
      {"http://", false},
      {"http:///path?t=", false},
      {"http://host/a b?t=", false},
      {"http://host/\n?t=", false},
      {"ftp://host/?t=", false},
  };
  // An upper-case scheme passes, but a missing host, a space or a line break in the page refuses
  // it.
  for (const auto& c : cases) {
    values.speech_default_link = c.page;
    EXPECT_EQ(speech_link_url(values, "x").has_value(), c.opened) << c.page;
  }
}

}  // namespace
