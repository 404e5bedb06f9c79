/*
 * Converts text between UTF-8 and three code pages. Windows-1252 goes character by character
 * through the table functions of cp1252, while Korean and Japanese go through iconv converters
 * kept for each thread. Both string conversions eat the input from the front and, where a
 * character cannot be converted, write a substitute and go on, so bad input does not end them
 * early. double_byte_to_unicode builds on to_utf8 and next_utf8 to look up a single code.
 */
#include "platform/codepage.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/cp1252.h"

namespace platform {

namespace {

const char* iconv_name(code_page page) {
  switch (page) {
    case code_page::korean_949:
      return "CP949";
    case code_page::japanese_932:
      return "CP932";
    case code_page::windows_1252:
      break;
  }
  return "CP1252";
}

// Owns one iconv handle. Copying is disabled because two owners would close the same handle twice.
class iconv_converter {
 public:
  iconv_converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~iconv_converter() {
    if (valid()) iconv_close(handle_);
  }
  iconv_converter(const iconv_converter&) = delete;
  iconv_converter& operator=(const iconv_converter&) = delete;

  // Converts as much as it can into out; false, with errno set, where it stopped short of the end.
  bool convert(std::string_view& in, std::string& out) {
    // When the handle could not be opened, nothing is consumed and the failure looks like a bad
    // first byte. The callers then step over the text byte by byte or character by character,
    // keeping ASCII and substituting the rest.
    if (!valid()) {
      errno = EILSEQ;
      return in.empty();
    }
    char buffer[1024];
    while (!in.empty()) {
      // iconv asks for a non-const pointer but does not write to the input.
      char* input = const_cast<char*>(in.data());
      std::size_t input_left = in.size();
      char* output = buffer;
      std::size_t output_left = sizeof buffer;
      const std::size_t result = iconv(handle_, &input, &input_left, &output, &output_left);
      // Saved at once, because the append below may change errno.
      const int error = errno;
      out.append(buffer, static_cast<std::size_t>(output - buffer));
      in.remove_prefix(in.size() - input_left);
      if (result != static_cast<std::size_t>(-1)) continue;
      // The buffer is merely full. Its contents are already in out and the input consumed so far
      // is removed, so the next round continues from there.
      if (error == E2BIG) continue;
      // Puts the converter back into its initial state, because it is used again after the bad
      // character and for later texts. The reset may change errno, so the saved value is restored
      // after it.
      iconv(handle_, nullptr, nullptr, nullptr, nullptr);
      errno = error;
      return false;
    }
    return true;
  }

 private:
  bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  iconv_t handle_;
};

struct utf8_character {
  std::uint32_t value = 0;
  std::size_t length = 0;  // 0: not valid UTF-8
};

// Decodes the character at the front of text, which must not be empty. A failure has length 0, and
// callers then skip one byte.
utf8_character read_utf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t value = 0;
  std::uint32_t minimum = 0;
  if (lead < 0x80) return {lead, 1};
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return {};
  }
  if (text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {};
    value = value << 6 | (byte(i) & 0x3F);
  }
  // Rejects overlong forms, surrogates and values past the Unicode range. The bytes C1 81 would
  // decode to 0x41, below the minimum of 0x80 for two bytes.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {value, length};
}

bool is_cp1252_gap(std::uint32_t value) {
  return value >= 128 && value <= 159 && cp1252_to_unicode(static_cast<int>(value)) == 0;
}

std::size_t ascii_run(std::string_view text) {
  std::size_t length = 0;
  while (length < text.size() && static_cast<unsigned char>(text[length]) < 0x80) ++length;
  return length;
}

// Copies the ASCII bytes at the front of text to out; false when nothing is left after them.
bool copy_ascii_run(std::string_view& text, std::string& out) {
  const std::size_t ascii = ascii_run(text);
  out.append(text.substr(0, ascii));
  text.remove_prefix(ascii);
  return !text.empty();
}

// The Windows-1252 byte of a character; "?" where the code page has none. The codes without a
// character come back from the control characters of the same value.
char cp1252_byte(std::uint32_t value) {
  if (value < 0x80 || (value >= 0xA0 && value <= 0xFF) || is_cp1252_gap(value)) return static_cast<char>(value);
  const int code = unicode_to_cp1252(static_cast<int>(value));
  // unicode_to_cp1252 hands back its argument when the table has no match, so an unchanged value
  // means no code exists. U+20AC becomes 128, while U+0080 comes back as itself and gives "?".
  return code != static_cast<int>(value) ? static_cast<char>(code) : '?';
}

enum class direction { to_utf8, from_utf8 };

// One converter per code page, direction and thread: opening one loads the code page's module.
iconv_converter& cached_converter(code_page page, direction way) {
  // Thread-local because an iconv handle carries conversion state and must not be used by two
  // threads at once. The slot is page * 2 + direction, so Japanese from UTF-8 takes slot 5, the
  // last; another code page needs a larger array.
  thread_local std::array<std::unique_ptr<iconv_converter>, 6> converters;
  std::unique_ptr<iconv_converter>& slot = converters[static_cast<std::size_t>(page) * 2 + static_cast<std::size_t>(way)];
  if (!slot) {
    slot = way == direction::to_utf8 ? std::make_unique<iconv_converter>("UTF-8", iconv_name(page))
                                     : std::make_unique<iconv_converter>(iconv_name(page), "UTF-8");
  }
  return *slot;
}

}  // namespace

// The ranges pick one to four bytes, and each byte after the lead carries six bits. U+20AC takes
// the three-byte branch and gives E2 82 AC.
void append_utf8(std::string& out, char32_t value) {
  if (value < 0x80) {
    out += static_cast<char>(value);
  } else if (value < 0x800) {
    out += static_cast<char>(0xC0 | value >> 6);
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    out += static_cast<char>(0xE0 | value >> 12);
    out += static_cast<char>(0x80 | (value >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | value >> 18);
    out += static_cast<char>(0x80 | (value >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (value >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (value & 0x3F));
  }
}

std::string to_utf8(std::string_view text, code_page page) {
  constexpr std::uint32_t replacement = 0xFFFD;
  std::string out;
  out.reserve(text.size());
  if (page == code_page::windows_1252) {
    // The loop body runs only with a non-ASCII byte in front, so front() is valid there.
    while (copy_ascii_run(text, out)) {
      const int code = static_cast<unsigned char>(text.front());
      const int value = cp1252_to_unicode(code);
      // The table gives 0 for a code without a character; keeping the code itself lets from_utf8
      // restore the byte.
      append_utf8(out, static_cast<char32_t>(value != 0 ? value : code));
      text.remove_prefix(1);
    }
    return out;
  }
  // Text that is all ASCII, or empty, returns without opening a converter.
  if (ascii_run(text) == text.size()) return std::string(text);
  iconv_converter& converter = cached_converter(page, direction::to_utf8);
  // Each failure replaces a single byte and conversion resumes at the next, so the second byte of
  // a broken pair is read again as a possible start. An ASCII byte in front is kept as it is.
  while (!converter.convert(text, out) && !text.empty()) {
    const auto byte = static_cast<unsigned char>(text.front());
    append_utf8(out, byte < 0x80 ? byte : replacement);
    text.remove_prefix(1);
  }
  return out;
}

std::string from_utf8(std::string_view text, code_page page) {
  std::string out;
  out.reserve(text.size());
  if (page == code_page::windows_1252) {
    while (copy_ascii_run(text, out)) {
      const utf8_character character = read_utf8(text);
      out += character.length != 0 ? cp1252_byte(character.value) : '?';
      text.remove_prefix(character.length != 0 ? character.length : 1);
    }
    return out;
  }
  if (ascii_run(text) == text.size()) return std::string(text);
  iconv_converter& converter = cached_converter(page, direction::from_utf8);
  while (!converter.convert(text, out) && !text.empty()) {
    // A valid character the code page lacks is skipped whole and gives one "?", not one for each
    // of its bytes. Malformed input gives one for each byte.
    const utf8_character character = read_utf8(text);
    out += character.length != 0 && character.value < 0x80 ? static_cast<char>(character.value) : '?';
    text.remove_prefix(character.length != 0 ? character.length : 1);
  }
  return out;
}

// Needs at to be below text.size(). It advances by at least one byte, and on a missing
// continuation byte it stops there, so that byte starts the next character.
char32_t next_utf8(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) {
    return lead;
  }
  // The number of continuation bytes expected; -1 marks a continuation byte found where a lead
  // should be.
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) {
    return 0xFFFD;
  }
  // The shifted mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three
  // further bytes.
  char32_t value = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
      return 0xFFFD;
    }
    value = (value << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  return value;
}

char32_t double_byte_to_unicode(std::uint16_t code, code_page page) {
  const char bytes[] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  const std::string text = to_utf8(std::string_view(bytes, 2), page);
  std::size_t at = 0;
  const char32_t character = next_utf8(text, at);
  // The two bytes must make exactly one character. Code 0x0041 converts to a zero character and
  // "A", so text is left over and the result is U+FFFD.
  return at == text.size() ? character : U'\uFFFD';
}

}  // namespace platform
