/*
 * These tests check a codec that writes binary data as printable six-bit characters and reads it
 * back. Packed characters travel either inside a "QJF." frame, where markup characters are swapped
 * for others, or as prefixed lines between begin and end markers in a larger text. Extraction
 * takes the marked lines out and joins them, and decoding turns framed or bare characters into
 * bytes again. The helpers pack, marker_block and extract build and undo these forms, so a test
 * can follow data the whole way round.
 */
#include "core/equation_data_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;

std::string pack(const std::string& bytes) {
  // The buffer gets exactly the predicted length, so the check below ties the count that is
  // written to packed_length.
  std::string out(static_cast<std::size_t>(packed_length(static_cast<int>(bytes.size()))), '#');
  const int count = pack_six_bit(bytes.data(), out.data(), static_cast<int>(bytes.size()));
  EXPECT_EQ(count, static_cast<int>(out.size()));
  return out;
}

// Random bytes of the given length, the same on every run.
std::string random_bytes(std::size_t length, unsigned seed) {
  std::mt19937 engine(seed);
  std::string bytes(length, '\0');
  for (char& c : bytes) {
    c = static_cast<char>(engine() & 0xFF);
  }
  return bytes;
}

// Data lines as the EPS header writes them: "%% " and up to 100 characters each.
std::string marker_block(const std::string& packed, std::string_view line_end) {
  std::string block = "%%QJFDataBegin"s.append(line_end);
  for (std::size_t at = 0; at < packed.size(); at += 100) {
    // substr shortens the last piece by itself, so 112 characters give lines of 100 and 12.
    block += "%% " + packed.substr(at, 100);
    block += line_end;
  }
  return block + "%%QJFDataEnd" + std::string(line_end);
}

bool extract(const std::string& text, std::string* data) {
  // Extracted data is never longer than the text it came from; the extra byte is for the
  // terminator.
  std::string out(text.size() + 1, '#');
  // On failure the caller's string is left as it was, which lets a test expect an empty result.
  if (!extract_marked_data(text.data(), out.data(), static_cast<int>(text.size()))) {
    return false;
  }
  *data = out.c_str();
  return true;
}

TEST(EquationDataCodec, PacksThreeBytesIntoFourCharactersFromZero) {
  struct packing {
    std::string bytes;
    std::string packed;
  };
  // Each group of six bits is written as its value plus 48. For 12 34 56 the values are 4, 35, 17
  // and 22, which gives the character codes 52, 83, 65 and 70, or "4SAF".
  const packing cases[] = {
      {"\x00\x00\x00"s, "0000"},
      {"\xFF"s, "o`"},             // 63 + 48, then the low bits 0x03 << 4 = 48, + 48
      {"\x12\x34\x56"s, "4SAF"},   // 000100 100011 010001 010110
      {"\x12\x34"s, "4S@"},        // last value (0x34 & 0x0F) << 2 = 16
      {"\xFF\xFF\xFF\xFF"s, "ooooo`"},
  };
  for (const packing& c : cases) {
    EXPECT_EQ(pack(c.bytes), c.packed) << c.packed;
    EXPECT_EQ(decode_equation_data(c.packed), c.bytes) << c.packed;
  }
}

TEST(EquationDataCodec, PackedLengthIsFourThirdsRoundedUp) {
  // A partial group still needs one character more than it has bytes: 4 bytes take 4 + 2
  // characters and 5 bytes take 4 + 3.
  const int expected[][2] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 6}, {5, 7}, {6, 8}, {300, 400}};
  for (const auto& row : expected) {
    EXPECT_EQ(packed_length(row[0]), row[1]) << row[0];
  }
}

TEST(EquationDataCodec, FramesThePackedCharacters) {
  // Four characters of head, four of data and four of tail make 12; the thirteenth byte is the
  // terminator, which the returned count leaves out.
  char out[13];
  std::fill(std::begin(out), std::end(out), '#');
  EXPECT_EQ(encode_equation_data("\0\0\0", out, 3), 12);
  EXPECT_EQ(std::string(out, 13), "QJF.0000.qjf\0"s);
  EXPECT_EQ(encode_equation_data(""), "QJF..qjf");
}

TEST(EquationDataCodec, FramedFormSwapsMarkupCharactersBothWays) {
  // First values 12, 14, 16 and 44 are written "<", ">", "@" and "\".
  const struct {
    char byte;
    std::string framed;
  } cases[] = {
      {'\x30', "QJF.(0.qjf"},
      {'\x38', "QJF.)0.qjf"},
      {'\x40', "QJF.*0.qjf"},
      {'\xB0', "QJF.|0.qjf"},
  };
  for (const auto& c : cases) {
    const std::string bytes(1, c.byte);
    EXPECT_EQ(encode_equation_data(bytes), c.framed);
    EXPECT_EQ(decode_equation_data(c.framed), bytes) << c.framed;
  }
}

TEST(EquationDataCodec, EveryByteSurvivesEncodingAndDecoding) {
  std::string all_bytes;
  for (int b = 0; b < 256; ++b) {
    all_bytes += static_cast<char>(b);
  }
  // The lengths 256, 1000, 1001 and 1002 leave remainders of 1, 1, 2 and 0 when divided by three,
  // so every kind of final group is tried.
  for (const std::string& bytes : {all_bytes, random_bytes(1000, 1), random_bytes(1001, 2),
                                   random_bytes(1002, 3), std::string(1, '\0')}) {
    const std::string framed = encode_equation_data(bytes);
    EXPECT_EQ(framed.find_first_of("<>@\\"), std::string::npos);
    EXPECT_EQ(decode_equation_data(framed), bytes);
    // Bare packed characters must decode as well, without a frame and without swaps.
    EXPECT_EQ(decode_equation_data(pack(bytes)), bytes);
  }
}

TEST(EquationDataCodec, DecodesTextAsFramedOnlyAfterTheHead) {
  // In the bare text "0000.qjf" the tail is decoded too: ".", "q", "j" and "f" count as 62, 1, 58
  // and 54 in six bits, which join to F8 1E B6. In "0 0" the blank's 240 adds only two bits to the
  // first byte, hence 03.
  const struct {
    std::string text;
    std::string bytes;
  } cases[] = {
      // Blanks, tabs, line ends and "%" inside a frame are layout, not data.
      {"QJF.00 00\r\n.qjf", "\0\0\0"s},
      {"QJF.%\t0000\n%.qjf", "\0\0\0"s},
      // A frame without its tail keeps every character.
      {"QJF.0000", "\0\0\0"s},
      // Without the head the text is data as it stands: no tail dropped, no swap undone.
      {"0000.qjf", "\0\0\0\xF8\x1E\xB6"s},
      {"(0", "\xE0"s},
      {"0 0", "\x03\x00"s},  // a blank is the value 240
      // A lone final value carries no byte; two carry one.
      {"0", ""},
      {"00000", "\0\0\0"s},
      {"000000", "\0\0\0\0"s},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode_equation_data(c.text), c.bytes) << c.text;
  }
}

TEST(EquationDataCodec, DecodeWritesWithinItsStatedRoomAndTerminates) {
  for (const std::string& text : {"o"s, "oo"s, "ooo"s, "oooo"s, "ooooooo"s, "QJF.oooo.qjf"s}) {
    const int length = static_cast<int>(text.size());
    // One byte more than the stated room is allocated, and its "#" must survive to show that
    // nothing was written past the capacity.
    std::string out(static_cast<std::size_t>(decoded_capacity(length)) + 1, '#');
    const int count = decode_equation_data(text.data(), out.data(), length);
    // The count has to stay below the capacity, because the terminator needs a place inside it.
    ASSERT_LT(count, decoded_capacity(length)) << text;
    EXPECT_EQ(out[static_cast<std::size_t>(count)], '\0') << text;
    EXPECT_EQ(out.back(), '#') << text;
  }
}

TEST(EquationDataCodec, RefusesNullAndNegativeArguments) {
  // The text put in beforehand shows that refused calls write nothing, not even a terminator.
  char out[16] = "untouched";
  EXPECT_EQ(pack_six_bit(nullptr, out, 3), 0);
  EXPECT_EQ(pack_six_bit("abc", nullptr, 3), 0);
  EXPECT_EQ(encode_equation_data(nullptr, out, 3), 0);
  EXPECT_EQ(encode_equation_data("abc", out, -1), 0);
  EXPECT_EQ(decode_equation_data(nullptr, out, 3), 0);
  EXPECT_EQ(decode_equation_data("abc", out, -1), 0);
  EXPECT_STREQ(out, "untouched");
  EXPECT_FALSE(extract_marked_data(nullptr, out, 3));
  EXPECT_FALSE(is_data_begin_marker(nullptr));
}

TEST(EquationDataCodec, LineHelpers) {
  EXPECT_TRUE(is_data_begin_marker("%%QJFDataBegin"));
  // Only the start of the line is compared: text after the marker is allowed, a blank before it is
  // not.
  EXPECT_TRUE(is_data_begin_marker("%%QJFDataBegin: 112"));
  EXPECT_FALSE(is_data_begin_marker("%%QJFDataBegi"));
  EXPECT_FALSE(is_data_begin_marker(" %%QJFDataBegin"));
  EXPECT_TRUE(is_data_end_marker("%%QJFDataEnd"));
  EXPECT_FALSE(is_data_end_marker("%%QJFDataEn"));

  // CR and LF are counted one by one, so a CR LF pair is two line ends.
  EXPECT_EQ(count_line_ends("a\r\nb\rc\n", 7), 4);
  EXPECT_EQ(count_line_ends("a\r\nb\rc\n", 3), 2);

  const struct {
    int index;
    std::string line;
  } lines[] = {{0, "one"}, {1, "two"}, {2, ""}, {3, "three"}, {4, ""}, {9, ""}};
  for (const auto& l : lines) {
    char out[max_text_line + 1];
    get_text_line("one\ntwo\r\nthree\n", l.index, out);
    EXPECT_EQ(std::string(out), l.line) << l.index;
  }
  const std::string long_line(max_text_line + 10, 'x');
  std::vector<char> out(max_text_line + 1);
  get_text_line(long_line.c_str(), 0, out.data());
  // An overlong line is cut to max_text_line characters, which with the terminator just fills the
  // buffer.
  EXPECT_EQ(std::string(out.data()).size(), static_cast<std::size_t>(max_text_line));

  const struct {
    std::string line;
    std::string data;
  } prefixes[] = {{"%% 0000", "0000"}, {"%% ", ""}, {"%%", ""}, {"", ""}, {"abcd", "d"}};
  for (const auto& p : prefixes) {
    char stripped[max_text_line + 1];
    strip_line_prefix(p.line.c_str(), stripped);
    EXPECT_EQ(std::string(stripped), p.data) << p.line;
  }
}

TEST(EquationDataCodec, ExtractsMarkedDataWithAnyLineEnds) {
  const std::string packed = pack(random_bytes(84, 4));  // 112 characters: lines of 100 and 12
  ASSERT_EQ(packed.size(), 112u);
  for (const std::string_view line_end : {"\r", "\n", "\r\n"}) {
    // The header keeps a bare CR after its first line in every round, so most rounds mix different
    // line ends in one text.
    const std::string file = "%!PS-Adobe-3.0 EPSF-3.0\r%%BoundingBox: 0 0 10 10"s.append(line_end) +
                             marker_block(packed, line_end) + "%%EndComments\n";
    std::string data;
    ASSERT_TRUE(extract(file, &data));
    EXPECT_EQ(data, packed);
    EXPECT_EQ(decode_equation_data(data), random_bytes(84, 4));
  }
}

TEST(EquationDataCodec, ExtractStopsAtTheEndMarkerOrTheEndOfInput) {
  // A begin marker is required, but the end marker is not: without it, data runs to the end of the
  // input. The repeated begin line loses its first three characters like any data line and leaves
  // "JFDataBegin".
  const struct {
    std::string text;
    bool found;
    std::string data;
  } cases[] = {
      {"%%QJFDataBegin\n%% 0000\n%%QJFDataEnd\n%% 1111\n", true, "0000"},
      {"%%QJFDataBegin\n%% 0000\n%% 1111", true, "00001111"},
      {"%%QJFDataBegin", true, ""},
      {"%% 0000\n%%QJFDataEnd\n", false, ""},
      {"", false, ""},
      // Only the first container counts; a second begin line is a data line like any other.
      {"%%QJFDataBegin\n%% 00\n%%QJFDataBegin\n%%QJFDataEnd\n%%QJFDataBegin\n%% 11\n", true,
       "00JFDataBegin"},
      // Data after a zero byte is not text.
      {"%%QJFDataBegin\n%% 00\0\n%% 11\n"s, true, "00"},
  };
  for (const auto& c : cases) {
    std::string data;
    EXPECT_EQ(extract(c.text, &data), c.found) << c.text;
    EXPECT_EQ(data, c.data) << c.text;
  }
}

TEST(EquationDataCodec, ExtractCutsLinesAtTheLineLimit) {
  const std::string text =
      "%%QJFDataBegin\n%% " + std::string(2000, 'a') + "\n%% bb\n%%QJFDataEnd\n";
  std::string data;
  ASSERT_TRUE(extract(text, &data));
  // The cut line still includes its three-character prefix, so max_text_line - 3 letters remain.
  // The rest of that line is dropped, and reading resumes at the next one.
  EXPECT_EQ(data, std::string(max_text_line - 3, 'a') + "bb");
}

TEST(EquationDataCodec, ExtractReadsAtMostTheInputLimit) {
  const std::string head = "%%QJFDataBegin\n%% 0000\n%%QJFDataEnd\n";
  const std::string at_limit = head + std::string(max_marked_input - head.size(), ' ');
  ASSERT_EQ(at_limit.size(), 204800u);
  std::string data;
  EXPECT_TRUE(extract(at_limit, &data));
  EXPECT_EQ(data, "0000");
  // One byte over the limit makes the whole call fail, even though the marked data lies at the
  // very start.
  EXPECT_FALSE(extract(at_limit + " ", &data));
}

TEST(EquationDataCodec, ExtractSkipsEmptyLines) {
  // CR LF pairs and blank lines enclose empty lines, which carry no data.
  const std::string text = "%%QJFDataBegin" + std::string(max_marked_input - 20, '\r') + "%% 00";
  std::string data;
  ASSERT_TRUE(extract(text, &data));
  EXPECT_EQ(data, "00");
}

}  // namespace
