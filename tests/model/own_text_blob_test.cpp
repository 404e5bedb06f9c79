/*
 * Packs texts into blobs and unpacks them again, checking that each text survives and which ones
 * are packed in one piece. Comparing the bytes with those of a plain pack of the whole text tells
 * the two ways apart.
 */
#include "model/owntext/own_text_blob.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string unpacked(const blob_holder_t& blob, int length) {
  int unpacked_length = 0;
  const auto holder = blob_unpack(blob.buffer.data(), static_cast<std::size_t>(length), &unpacked_length);
  if (holder == nullptr) return "(refused)";
  // The unpacked length counts ten bytes beyond the text, which are cut off here: an empty text
  // reports 10.
  return std::string(holder->buffer.begin(), holder->buffer.begin() + (unpacked_length - 10));
}

std::vector<std::uint8_t> packed_whole(std::string_view text) {
  int length = 0;
  const auto blob = blob_pack(text.data(), text.size(), &length);
  // Only the first length bytes of the buffer belong to the blob, so the rest must stay out of the
  // comparison.
  return std::vector<std::uint8_t>(blob->buffer.begin(), blob->buffer.begin() + length);
}

TEST(OwnTextBlob, EveryTextUnpacksAndTextsWithoutBothSectionsPackWhole) {
  const std::string settings = "\\SETTING\r{\r" + std::string(2000, 's') + "\r}\r";
  const std::string information = "\\INFORMATION\r{\r\\TITLE(T)\r}\r";
  const std::string content = "\\CONTENT\r{\r\\C(x)\r}\r";
  struct text_case {
    const char *name;
    std::string text;
    bool whole;
  };
  // Order matters as well as presence: settings that follow the content are packed whole.
  const text_case cases[] = {
      {"a document", information + settings + content, false},
      {"a second document with the same settings", information + "x" + settings + content + "y", false},
      {"no settings", information + content, true},
      {"settings without content", information + settings, true},
      {"content before settings", content + settings, true},
      {"empty", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int length = -1;
    const auto blob = pack_own_text(c.text, &length);
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(unpacked(*blob, length), c.text);
    const std::vector<std::uint8_t> bytes(blob->buffer.begin(), blob->buffer.begin() + length);
    EXPECT_EQ(bytes == packed_whole(c.text), c.whole);
  }
}

}  // namespace
