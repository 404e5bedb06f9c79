#include "pictures/svg/svg_markup.h"

#include <array>
#include <charconv>
#include <cstring>

#include "core/invariant.h"
#include "pictures/svg/svg_writer.h"
#include "platform/cp1252.h"

namespace {

// What a byte of a text becomes: itself, an escape, the end of the text, or a failure.
enum byte_class : std::uint8_t { plain, escaped, end_of_text, forbidden };

struct byte_classes {
  std::array<std::uint8_t, 256> attribute{};
  std::array<std::uint8_t, 256> content{};
  std::array<std::uint8_t, 256> comment{};
};

// A table per place a text stands in. XML holds no control but tab and line ends, and the code
// page's codes without a character stand for the controls of their values.
const byte_classes& classes() {
  static const byte_classes tables = [] {
    std::array<std::uint8_t, 256> common{};
    for (int b = 1; b < 32; ++b) common[static_cast<std::size_t>(b)] = forbidden;
    common['\t'] = common['\n'] = common['\r'] = plain;
    for (int b = 128; b < 160; ++b) {
      if (platform::cp1252_to_unicode(b) == 0) common[static_cast<std::size_t>(b)] = forbidden;
    }
    common[0] = end_of_text;
    byte_classes t{common, common, common};
    for (const unsigned char b : {'&', '<', '"', '\n', '\r', '\t'}) t.attribute[b] = escaped;
    for (const unsigned char b : {'&', '<', '>', '\r'}) t.content[b] = escaped;
    return t;
  }();
  return tables;
}

// Whether eight bytes hold one that may need more than a copy: a control, a byte above 0x7F, or one
// of the quotation mark, "&", "<" and ">". Each test is exact for the word as a whole.
bool needs_care(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t highs = 0x8080808080808080;
  const auto has_zero = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
  const std::uint64_t below_space = (word - ones * 0x20) & ~word & highs;
  return (below_space | (word & highs) | has_zero(word ^ (ones * '"')) | has_zero(word ^ (ones * '&')) |
          has_zero(word ^ (ones * '<')) | has_zero(word ^ (ones * '>'))) != 0;
}

std::string_view escape_of(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\n':
      return "&#xA;";
    case '\r':
      return "&#xD;";
    default:
      return "&#x9;";
  }
}

}  // namespace

svg_markup::svg_markup(std::string& out, bool indent, unsigned level) : out_(out), indent_(indent), level_(level) {}

void svg_markup::open(std::string_view name) {
  end_start_tag();
  child_line();
  out_ += '<';
  out_ += name;
  open_.push_back({name});
  in_start_tag_ = true;
  last_attribute_ = {};
}

void svg_markup::attribute(std::string_view name, std::string_view value) {
  VELMORANT_ASSERT(in_start_tag_ && last_attribute_ < name);
  last_attribute_ = name;
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  append_escaped(value, classes().attribute.data());
  out_ += '"';
}

void svg_markup::attribute_number(std::string_view name, double value) {
  VELMORANT_ASSERT(in_start_tag_ && last_attribute_ < name);
  last_attribute_ = name;
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  svg_append_float(out_, value);
  out_ += '"';
}

void svg_markup::text(std::string_view content) {
  end_start_tag();
  append_escaped(content, classes().content.data());
}

void svg_markup::char_reference(std::uint32_t value) {
  end_start_tag();
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  out_ += "&#";
  out_.append(digits, end);
  out_ += ';';
}

void svg_markup::comment(std::string_view text, bool among_elements) {
  end_start_tag();
  if (among_elements) child_line();
  out_ += "<!--";
  append_escaped(text, classes().comment.data());
  out_ += "-->";
}

void svg_markup::children(std::string_view elements) {
  if (elements.empty()) return;
  end_start_tag();
  out_ += elements;
  if (indent_ && !open_.empty()) open_.back().multiline = true;
}

void svg_markup::close() {
  VELMORANT_ASSERT(!open_.empty());
  const open_element element = open_.back();
  open_.pop_back();
  if (in_start_tag_) {
    in_start_tag_ = false;
    out_ += "/>";
    return;
  }
  if (element.multiline) {
    const std::size_t level = level_ + open_.size();
    out_ += '\n';
    if (level == 0) out_ += '\n';
    indent_to(level);
  }
  out_ += "</";
  out_ += element.name;
  out_ += '>';
}

void svg_markup::end_start_tag() {
  if (!in_start_tag_) return;
  in_start_tag_ = false;
  out_ += '>';
}

void svg_markup::child_line() {
  const std::size_t level = level_ + open_.size();
  // The root begins the text.
  if (!indent_ || level == 0) return;
  out_ += level == 1 ? "\n\n" : "\n";
  indent_to(level);
  if (!open_.empty()) open_.back().multiline = true;
}

void svg_markup::indent_to(std::size_t level) { out_.append(2 * level, ' '); }

void svg_markup::append_escaped(std::string_view text, const std::uint8_t* table) {
  std::size_t run = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    // Eight bytes at a time through the long runs of plain text.
    if (i + 8 <= text.size()) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, sizeof word);
      if (!needs_care(word)) {
        i += 8;
        continue;
      }
    }
    const std::uint8_t kind = table[static_cast<unsigned char>(text[i])];
    if (kind == plain) {
      ++i;
      continue;
    }
    out_.append(text.data() + run, i - run);
    if (kind != escaped) {
      failed_ = failed_ || kind == forbidden;
      return;
    }
    out_ += escape_of(text[i]);
    run = ++i;
  }
  out_.append(text.data() + run, text.size() - run);
}
