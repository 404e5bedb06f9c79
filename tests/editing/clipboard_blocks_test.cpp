// The readers of clipboard blocks that paste hands outside data to.

#include "editing/clipboard_blocks.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/blob.h"
#include "core/equation_data_codec.h"

namespace {

// The readers must return exactly these bytes, including the carriage returns and the last one at
// the end.
const std::string own_text = "\\INFORMATION\r{\r\\VERSION(5, 7, 0)\r}\r\\SETTING\r{\r}\r\\CONTENT\r{\r\\B{\\C(x)}\r}\r";

// The own text packed and encoded as pictures carry it.
std::string encoded(const std::string& text) {
  // Packing reports the packed size through this variable; the view below is cut to it and does
  // not rely on the size of the buffer.
  int length = 0;
  const auto packed = blob_pack(text.data(), text.size(), &length);
  return encode_equation_data(std::string_view(reinterpret_cast<const char*>(packed->buffer.data()),
                                               static_cast<std::size_t>(length)));
}

std::string big_endian(std::uint32_t value) {
  std::string out;
  // Writes the highest byte first, as PNG does: 300 becomes the bytes 0, 0, 1 and 44.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
  return out;
}

// A PNG text chunk: length field, "tEXt", the keyword, its zero and the text.
std::string text_chunk(const std::string& text, std::uint32_t claimed_length) {
  // The claimed length is a parameter so that a case can give a wrong one. The last four bytes
  // fill the place of the checksum but are not a computed one, and the chunk is still expected to
  // be read.
  return big_endian(claimed_length) + "tEXtVelmorant" + std::string(1, '\0') + text + "CRC!";
}

TEST(ClipboardBlocks, PngTextChunkIsReadOnlyWhenItLiesInTheBlock) {
  const std::string data = encoded(own_text);
  // Texts below 100 characters are refused, so the sample has to be longer for the first case to
  // mean anything.
  ASSERT_GE(data.size(), 100u);
  // The length covers the 9 letters of the keyword, its zero and the text, hence the 10.
  const auto length = static_cast<std::uint32_t>(data.size() + 10);
  const std::string header = "\x89PNG\r\n\x1a\n";
  struct png_case {
    const char* name;
    std::string block;
    bool found;
  };
  const std::vector<png_case> cases = {
      {"a chunk after the header", header + text_chunk(data, length), true},
      {"the chunk's type at the block start has no length field", std::string("tEXtVelmorant") + '\0' + data, false},
      {"the type two bytes in has no length field",
       std::string("\0\0tEXtVelmorant", 15) + std::string(1, '\0') + data, false},
      {"a length beyond the block", header + text_chunk(data, length + 1000), false},
      {"a huge length", header + text_chunk(data, 0xFFFFFFFFu), false},
      {"a length below the keyword", header + text_chunk(data, 3), false},
      {"a text below 100 characters", header + text_chunk(data.substr(0, 80), 90), false},
      {"the block ends inside the type", header + big_endian(length) + "tEXtVelmo", false},
  };
  for (const png_case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> text = own_text_in_png(c.block);
    EXPECT_EQ(text.has_value(), c.found);
    if (c.found && text) {
      EXPECT_EQ(*text, own_text);
    }
  }
}

TEST(ClipboardBlocks, MetafileTextEndsAtItsZeroOrAtTheBlockEnd) {
  // Longer than the 4,000 bytes up to which a block is not searched, so the cases built on it
  // differ in their text alone. The marker \INFORMATION is 12 characters long and so falls wholly
  // into the unsearched end when it comes last.
  const std::string filler(4100, '\x01');
  struct metafile_case {
    const char* name;
    std::string block;
    std::optional<std::string> text;
  };
  const std::vector<metafile_case> cases = {
      {"text up to its zero", filler + own_text + std::string(1, '\0') + "tail", own_text},
      {"text without a zero ends at the block end", filler + own_text, own_text},
      {"a block of 4,000 bytes is not searched", std::string(4000 - own_text.size(), '\x01') + own_text, std::nullopt},
      {"the last 12 bytes are not searched", filler + "xx\\INFORMATION", std::nullopt},
      {"no equation", filler, std::nullopt},
  };
  for (const metafile_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(own_text_in_metafile(c.block), c.text);
  }
}

TEST(ClipboardBlocks, PercentEncodedDollarsAreDecoded) {
  struct percent_case {
    const char* text;
    std::optional<std::string> decoded;
  };
  // The text between the first two %24 is decoded with its dollars: x%5E2 becomes x^2, and
  // &lang=en after the second one is dropped. Without a complete second %24 there is no result.
  const std::vector<percent_case> cases = {
      {"http://example.com/?q=%24x%5E2%24&lang=en", "$x^2$"},
      {"%24x%24", "$x$"},
      {"%24%24", "$$"},
      {"only one %24 here", std::nullopt},
      {"%24a%00b%zz%24", "$a b $"},  // a decoded 0 is a space; bad digits count as 0
      {"%24abc%2", std::nullopt},
  };
  for (const percent_case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(decode_percent_dollars(c.text), c.decoded);
  }
}

TEST(ClipboardBlocks, EncodedDataThatDoesNotUnpackGivesNothing) {
  EXPECT_EQ(unpack_equation_data(encoded(own_text)), own_text);
  // Neither text that merely resembles encoded data nor an empty string may yield a value or an
  // error that escapes.
  EXPECT_EQ(unpack_equation_data("QJF.garbage.qjf"), std::nullopt);
  EXPECT_EQ(unpack_equation_data(""), std::nullopt);
}

}  // namespace
