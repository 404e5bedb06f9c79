/*
 * Gets MTEF equation data to mtef_reader and its result or failure back to the caller.
 * mtef_text_from_eps collects translator text from the comment lines of an EPS stream; mtef_import
 * takes such text, or raw bytes, as a separate call. Text first goes through decode_text, while
 * raw bytes reach the reader as they are. The reader builds the whole document in a local string,
 * which is appended to the output only after it succeeds.
 */
#include "convert/mathtype/mtef_import.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/mathtype/mtef_reader.h"
#include "core/myinputstream.h"

namespace {

// The translator-text alphabet: a-z 0-25, A-Z 26-51, 0-9 52-61, "+" 62, "-" 63; -1 elsewhere.
constexpr std::array<std::int8_t, 128> text_alphabet = [] {
  std::array<std::int8_t, 128> table{};
  // 0 is the value of "a", so characters outside the alphabet need a mark of their own.
  table.fill(-1);
  for (int i = 0; i < 26; ++i) {
    table[static_cast<std::size_t>('a' + i)] = static_cast<std::int8_t>(i);
    table[static_cast<std::size_t>('A' + i)] = static_cast<std::int8_t>(26 + i);
  }
  for (int i = 0; i < 10; ++i) table[static_cast<std::size_t>('0' + i)] = static_cast<std::int8_t>(52 + i);
  table['+'] = 62;
  table['-'] = 63;
  return table;
}();

// Translator text to bytes: four characters make three bytes, least significant first. The first
// character outside the alphabet (the closing "!") and everything after it count as 0.
bool decode_text(const unsigned char* text, std::size_t length, std::vector<std::uint8_t>& bytes) {
  if (length < 1 || length > mtef_max_text_length) return false;
  // Always one group more than the whole groups in the text, zero-filled: 4 or 5 characters give 6
  // bytes. Even the shortest text thus yields the version byte that the reader takes unchecked.
  bytes.assign((length + 4) / 4 * 3, 0);
  std::size_t valid = 0;
  while (valid < length && text[valid] < 128 && text_alphabet[text[valid]] >= 0) ++valid;
  for (std::size_t group = 0; group * 4 < valid; ++group) {
    std::uint32_t number = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const std::size_t i = group * 4 + k;
      const std::uint32_t value = i < valid ? static_cast<std::uint32_t>(text_alphabet[text[i]]) : 0;
      // The first character holds the lowest six bits: "Fb" is 31 and 1, so 31 + 64 = 95, giving
      // the bytes 95, 0, 0.
      number |= value << (6 * k);
    }
    bytes[group * 3] = static_cast<std::uint8_t>(number & 0xFF);
    bytes[group * 3 + 1] = static_cast<std::uint8_t>((number >> 8) & 0xFF);
    bytes[group * 3 + 2] = static_cast<std::uint8_t>((number >> 16) & 0xFF);
  }
  return true;
}

// One text line: CR and LF in front are skipped, the line ends at CR, LF, the end of the stream or
// after a byte of 128 or above.
bool read_line(myinputstream& stream, std::string& line) {
  // Only a stream already at its end gives false; one with nothing but line breaks left gives true
  // and an empty line.
  if (stream.available() == 0) return false;
  line.clear();
  while (stream.available() > 0 && (stream.peek() == '\r' || stream.peek() == '\n')) stream.get();
  while (stream.available() > 0) {
    const std::uint8_t c = stream.get();
    if (c == '\r' || c == '\n') break;
    line.push_back(static_cast<char>(c));
    if (c >= 128) break;
  }
  return true;
}

void fill_failure(mtef_failure* failure, int code, std::size_t position, std::string place) {
  if (failure == nullptr) return;
  failure->code = code;
  failure->position = position;
  failure->place = std::move(place);
}

}  // namespace

bool mtef_text_from_eps(myinputstream& stream, mystring& out) {
  std::string line;
  bool found = false;
  while (!found && read_line(stream, line)) {
    found = !line.empty() && line[0] == '%' && line.find("MTEF!") != std::string::npos;
  }
  if (!found) return false;
  std::string text;
  while (read_line(stream, line)) {
    if (line.empty() || line[0] != '%') break;
    // Drops the leading "%" but keeps a closing "!", where decoding stops.
    text.append(line, 1);
    if (line.back() == '!') break;
    // Tested after appending, so the text may end up over the limit; decode_text then refuses it.
    if (text.size() > mtef_max_text_length) break;
  }
  out.append_bytes(text.data(), text.size());
  return true;
}

bool mtef_import(const unsigned char* data, int length, bool is_text, mystring& out, mtef_failure* failure) {
  if (data == nullptr || length < 1) {
    fill_failure(failure, mtef_error_illegal_format, 0, "mtef_import: no data");
    return false;
  }
  // Declared outside the branch because the reader keeps only a pointer into these bytes.
  std::vector<std::uint8_t> decoded;
  const std::uint8_t* bytes = data;
  std::size_t size = static_cast<std::size_t>(length);
  if (is_text) {
    if (!decode_text(data, size, decoded)) {
      fill_failure(failure, mtef_error_illegal_format, 0, "mtef_import: translator text");
      return false;
    }
    bytes = decoded.data();
    size = decoded.size();
  }
  mtef_reader reader(bytes, size);
  std::string document;
  if (!reader.convert(document)) {
    fill_failure(failure, reader.failure_code, reader.failure_position, reader.failure_place);
    return false;
  }
  out.append_bytes(document.data(), document.size());
  return true;
}
