/*
 * Turns bytes into printable six-bit text and back, and gathers such text from files that carry it
 * on marked lines. Encoding runs through pack_groups, where the alphabet table passed in decides
 * whether markup characters are swapped. Decoding looks at the head of the text to choose the
 * framed or the plain path, and both feed a six_bit_reader one character at a time. The string
 * overloads size a buffer, call the pointer forms and shrink the result. extract_marked_data
 * collects characters without decoding them, and nothing is remembered between calls.
 */
#include "core/equation_data_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr unsigned char alphabet_offset = 48;  // value 0 is written as "0"
constexpr std::string_view frame_head = "QJF.";
constexpr std::string_view frame_tail = ".qjf";
constexpr std::string_view begin_marker = "%%QJFDataBegin";
constexpr std::string_view end_marker = "%%QJFDataEnd";
constexpr int line_prefix_length = 3;

// Characters that are unsafe in markup and their stand-ins, which lie outside the alphabet.
struct substitute {
  char packed;
  char framed;
};
constexpr std::array<substitute, 4> substitutes{{
    {'<', '('},
    {'>', ')'},
    {'@', '*'},
    {'\\', '|'},
}};

constexpr char to_framed(char c) {
  for (const substitute& s : substitutes) {
    if (c == s.packed) {
      return s.framed;
    }
  }
  return c;
}

char from_framed(char c) {
  for (const substitute& s : substitutes) {
    if (c == s.framed) {
      return s.packed;
    }
  }
  return c;
}

// Characters a framed text may hold between data characters (line breaks and comment marks of
// the file it sits in).
bool skipped_in_frame(char c) {
  return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '%';
}

bool is_line_end(char c) { return c == '\r' || c == '\n'; }

bool starts_with(const char* line, std::string_view head) {
  // strncmp stops at the zero byte, so a line shorter than the head simply fails to match.
  return std::strncmp(line, head.data(), head.size()) == 0;
}

// Turns character values into bytes, four values into three bytes.
class six_bit_reader {
 public:
  explicit six_bit_reader(char* out) : out_(out) {}

  void add(char c) {
    // Every step truncates to a byte; unsigned arithmetic keeps that defined for any input.
    group_[filled_++] = static_cast<unsigned char>(static_cast<unsigned char>(c) - alphabet_offset);
    // Flushing at four keeps filled_ between 0 and 3 from one call to the next, which keeps the
    // index into group_ in range.
    if (filled_ == 4) {
      flush();
    }
  }

  // Writes the bytes of a final short group and the terminating zero; gives the byte count.
  int finish() {
    // When the input ended on a full group, filled_ is 0 and this writes nothing. The zero below
    // needs one byte of room beyond the data.
    flush();
    out_[written_] = '\0';
    return written_;
  }

 private:
  void flush() {
    const unsigned w0 = group_[0], w1 = group_[1], w2 = group_[2], w3 = group_[3];
    // Values 16, 20, 9 and 3 give 65, 322 and 579, which the 0xFF mask below cuts to 65, 66 and
    // 67. Of a value above 63 only the low six bits count.
    const std::array<unsigned, 3> bytes{
        w0 << 2 | (w1 >> 4 & 0x03),
        w1 << 4 | (w2 >> 2 & 0x0F),
        w2 << 6 | (w3 & 0x3F),
    };
    // A group of n values carries n - 1 bytes; a lone value carries none.
    const int count = filled_ > 1 ? filled_ - 1 : 0;
    for (int i = 0; i < count; ++i) {
      out_[written_++] = static_cast<char>(bytes[i] & 0xFF);
    }
    group_ = {};
    filled_ = 0;
  }

  char* out_;
  int written_ = 0;
  std::array<unsigned char, 4> group_{};
  int filled_ = 0;
};

int decode_framed(const char* text, char* out, int length) {
  // The caller has already matched the head, so data_length cannot be negative.
  const char* data = text + frame_head.size();
  const int data_length = length - static_cast<int>(frame_head.size());
  int collected = 0;
  for (int i = 0; i < data_length; ++i) {
    collected += skipped_in_frame(data[i]) ? 0 : 1;
  }
  // The last four collected characters, read backwards.
  std::string tail;
  // Going backwards over skipped characters finds the tail even when a line break splits it, as in
  // ".q", CR LF, "jf".
  for (int i = data_length - 1; i >= 0 && tail.size() < frame_tail.size(); --i) {
    if (!skipped_in_frame(data[i])) {
      tail.insert(tail.begin(), data[i]);
    }
  }
  // With fewer than four collected characters the tail cannot match, so kept never goes below
  // zero. Text without the tail is decoded to its end.
  const int kept = tail == frame_tail ? collected - static_cast<int>(frame_tail.size()) : collected;
  six_bit_reader reader(out);
  int taken = 0;
  for (int i = 0; i < data_length && taken < kept; ++i) {
    if (!skipped_in_frame(data[i])) {
      reader.add(from_framed(data[i]));
      ++taken;
    }
  }
  return reader.finish();
}

using six_bit_alphabet = std::array<char, 64>;

constexpr six_bit_alphabet make_alphabet(bool framed) {
  six_bit_alphabet alphabet{};
  for (std::size_t value = 0; value < alphabet.size(); ++value) {
    // Value 0 becomes "0" and value 63 becomes "o"; in the framed table four of the entries
    // between them are swapped.
    const auto c = static_cast<char>(value + alphabet_offset);
    alphabet[value] = framed ? to_framed(c) : c;
  }
  return alphabet;
}

constexpr six_bit_alphabet plain_alphabet = make_alphabet(false);
constexpr six_bit_alphabet framed_alphabet = make_alphabet(true);

// Every three bytes as four characters of six bits each, high bits first; a last group of one or
// two bytes gives two or three characters.
int pack_groups(const unsigned char* bytes, char* out, int length, const six_bit_alphabet& alphabet) {
  int written = 0;
  int i = 0;
  for (; i + 3 <= length; i += 3) {
    // The bytes 0x41 0x42 0x43 form 0x414243, which splits into 16, 20, 9 and 3 and is written
    // "@D93", or "*D93" with the framed alphabet.
    const unsigned group =
        static_cast<unsigned>(bytes[i]) << 16 | static_cast<unsigned>(bytes[i + 1]) << 8 | bytes[i + 2];
    out[written++] = alphabet[group >> 18];
    out[written++] = alphabet[group >> 12 & 63];
    out[written++] = alphabet[group >> 6 & 63];
    out[written++] = alphabet[group & 63];
  }
  // No padding is written; the reader infers the byte count from the size of the last group. 0x41
  // alone gives "@@", and 0x41 0x42 gives "@D8".
  if (i + 1 == length) {
    out[written++] = alphabet[bytes[i] >> 2];
    out[written++] = alphabet[(bytes[i] & 3u) << 4];
  } else if (i + 2 == length) {
    out[written++] = alphabet[bytes[i] >> 2];
    out[written++] = alphabet[(bytes[i] & 3u) << 4 | bytes[i + 1] >> 4];
    out[written++] = alphabet[(bytes[i + 1] & 15u) << 2];
  }
  return written;
}

}  // namespace

int packed_length(int length) {
  // Adding 2 before dividing rounds up: 1, 2 and 3 bytes need 2, 3 and 4 characters. The product
  // is formed in 64 bits because 4 * length can exceed an int.
  return length <= 0 ? 0 : static_cast<int>((4LL * length + 2) / 3);
}

int pack_six_bit(const char* bytes, char* out, int length) {
  if (bytes == nullptr || out == nullptr || length <= 0 || length > max_packed_input) {
    return 0;
  }
  return pack_groups(reinterpret_cast<const unsigned char*>(bytes), out, length, plain_alphabet);
}

int encode_equation_data(const char* bytes, char* out, int length) {
  // Unlike pack_six_bit, this takes a length of 0 and then writes just the head and the tail,
  // eight characters.
  if (bytes == nullptr || out == nullptr || length < 0 || length > max_packed_input) {
    return 0;
  }
  std::memcpy(out, frame_head.data(), frame_head.size());
  char* packed = out + frame_head.size();
  const int count = pack_groups(reinterpret_cast<const unsigned char*>(bytes), packed, length, framed_alphabet);
  std::memcpy(packed + count, frame_tail.data(), frame_tail.size());
  const int total = count + static_cast<int>(frame_head.size() + frame_tail.size());
  out[total] = '\0';
  return total;
}

int decoded_capacity(int length) {
  // Six characters give 18 / 4 = 4 bytes plus the zero. Framed text needs less, but the frame is
  // not deducted.
  return length <= 0 ? 1 : static_cast<int>(3LL * length / 4) + 1;
}

int decode_equation_data(const char* text, char* out, int length) {
  if (text == nullptr || out == nullptr || length < 0) {
    return 0;
  }
  // The length is tested first so that the view never reaches beyond a short text.
  if (length >= static_cast<int>(frame_head.size()) &&
      std::string_view(text, frame_head.size()) == frame_head) {
    return decode_framed(text, out, length);
  }
  six_bit_reader reader(out);
  for (int i = 0; i < length; ++i) {
    reader.add(text[i]);
  }
  return reader.finish();
}

std::string encode_equation_data(std::string_view bytes) {
  if (bytes.size() > static_cast<std::size_t>(max_packed_input)) {
    return {};
  }
  const int length = static_cast<int>(bytes.size());
  // The 9 covers the eight frame characters and the terminating zero, which the resize then drops
  // from the string.
  std::string out(static_cast<std::size_t>(packed_length(length)) + 9, '\0');
  out.resize(static_cast<std::size_t>(encode_equation_data(bytes.data(), out.data(), length)));
  return out;
}

std::string decode_equation_data(std::string_view text) {
  // The pointer form counts in int, so a longer text gives an empty string instead of a wrapped
  // length.
  if (text.size() > static_cast<std::size_t>(INT_MAX)) {
    return {};
  }
  const int length = static_cast<int>(text.size());
  std::string out(static_cast<std::size_t>(decoded_capacity(length)), '\0');
  out.resize(static_cast<std::size_t>(decode_equation_data(text.data(), out.data(), length)));
  return out;
}

bool is_data_begin_marker(const char* line) { return line != nullptr && starts_with(line, begin_marker); }

bool is_data_end_marker(const char* line) { return line != nullptr && starts_with(line, end_marker); }

int count_line_ends(const char* text, int length) {
  if (text == nullptr || length <= 0) {
    return 0;
  }
  return static_cast<int>(std::count_if(text, text + length, is_line_end));
}

void get_text_line(const char* text, int index, char* out) {
  int passed = 0;
  while (*text != '\0' && passed < index) {
    passed += is_line_end(*text++) ? 1 : 0;
  }
  int copied = 0;
  while (text[copied] != '\0' && !is_line_end(text[copied]) && copied < max_text_line) {
    out[copied] = text[copied];
    ++copied;
  }
  out[copied] = '\0';
}

void strip_line_prefix(const char* line, char* out) {
  // The bounded length keeps a line of fewer than three characters from being stepped over; rest
  // then points at its zero byte.
  const std::size_t length = strnlen(line, line_prefix_length);
  const char* rest = length < line_prefix_length ? line + length : line + line_prefix_length;
  const std::size_t copied = strnlen(rest, max_text_line);
  std::memcpy(out, rest, copied);
  out[copied] = '\0';
}

bool extract_marked_data(const char* text, char* out, int size) {
  if (text == nullptr || out == nullptr || size < 0 || size > max_marked_input) {
    return false;
  }
  const std::string_view input(text, strnlen(text, static_cast<std::size_t>(size)));
  // One pass over the lines; each line is read as get_text_line reads it (cut at max_text_line).
  bool inside = false;
  std::size_t written = 0;
  std::size_t start = 0;
  // start may equal the size, which substr accepts and which gives an empty last line; a larger
  // start ends the loop.
  while (start <= input.size()) {
    std::size_t end = start;
    while (end < input.size() && !is_line_end(input[end])) {
      ++end;
    }
    // The cut comes before the prefix is removed, so one line yields at most 1021 data characters.
    const std::string_view line = input.substr(start, std::min<std::size_t>(end - start, max_text_line));
    if (!inside) {
      if (line.starts_with(begin_marker)) {
        inside = true;
        out[0] = '\0';
      }
    } else if (line.starts_with(end_marker)) {
      break;
    } else if (line.size() > line_prefix_length) {
      // Lines of three characters or fewer add nothing, which also passes over the empty lines
      // inside CR LF pairs.
      const std::string_view data = line.substr(line_prefix_length);
      std::memcpy(out + written, data.data(), data.size());
      written += data.size();
    }
    start = end + 1;
  }
  if (!inside) {
    return false;
  }
  // The begin line's 14 marker characters are never copied, so the data and this zero fit in size
  // bytes.
  out[written] = '\0';
  return true;
}
