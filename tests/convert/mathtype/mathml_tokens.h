#pragma once

// The token texts of a MathML text, for comparing two MathML texts of one equation by what they
// say rather than how they mark it up.

#include <string>
#include <vector>

// A code point as UTF-8.
inline std::string utf8(unsigned code) {
  std::string text;
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
  return text;
}

// Code points of UTF-8 text; a byte that starts no valid sequence counts as its Latin-1 character.
inline std::vector<unsigned> code_points(const std::string& text) {
  std::vector<unsigned> codes;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    bool valid = lead < 0x80 || (lead >= 0xC0 && i + length <= text.size());
    for (std::size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!valid || length == 1) {
      codes.push_back(lead);
      ++i;
      continue;
    }
    unsigned code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) code = code << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    codes.push_back(code);
    i += length;
  }
  return codes;
}

// What the compare leaves out: blanks and spaces of every width, the invisible operators, and
// fence characters, which MathML may carry as attributes of an mfenced rather than as tokens.
inline bool ignored(unsigned code) {
  switch (code) {
    case ' ': case '\t': case '\n': case '\r': case 0xA0:
    case '(': case ')': case '[': case ']': case '{': case '}': case '|':
    case 0x2016: case 0x2308: case 0x2309: case 0x230A: case 0x230B: case 0x27E8: case 0x27E9:
    case 0x2329: case 0x232A: case 0x3008: case 0x3009: case 0x301A: case 0x301B: case 0x27E6: case 0x27E7:
    case 0x2061: case 0x2062: case 0x2063:
      return true;
    default:
      return code >= 0x2000 && code <= 0x200B;
  }
}

// A horizontal brace as the stretchy character, whether written so or as its presentation form.
inline unsigned same_brace(unsigned code) {
  if (code == 0xFE37) return 0x23DE;
  if (code == 0xFE38) return 0x23DF;
  return code;
}

// The texts of the token elements mi, mn, mo and mtext in document order, as one sequence of code
// points: character references decoded, ignored characters left out, so that one "sin" and three
// single letters compare the same.
inline std::u32string token_texts(const std::string& mathml) {
  std::u32string joined;
  for (std::size_t open = mathml.find('<'); open != std::string::npos; open = mathml.find('<', open + 1)) {
    std::size_t name = open + 1;
    const std::size_t colon = mathml.find_first_of(":> /", name);
    if (colon != std::string::npos && mathml[colon] == ':') name = colon + 1;
    const std::size_t name_end = mathml.find_first_of("> /", name);
    if (name_end == std::string::npos) break;
    const std::string element = mathml.substr(name, name_end - name);
    if (element != "mi" && element != "mn" && element != "mo" && element != "mtext") continue;
    const std::size_t start = mathml.find('>', name_end);
    if (start == std::string::npos || mathml[start - 1] == '/') continue;
    const std::size_t end = mathml.find('<', start);
    std::string text = mathml.substr(start + 1, end - start - 1);
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text.compare(i, 2, "&#") == 0) {
        const std::size_t semicolon = text.find(';', i);
        const bool hex = text[i + 2] == 'x';
        const unsigned code = static_cast<unsigned>(std::stoul(text.substr(i + (hex ? 3 : 2)), nullptr, hex ? 16 : 10));
        decoded += utf8(code);
        i = semicolon;
      } else if (text.compare(i, 4, "&gt;") == 0 || text.compare(i, 4, "&lt;") == 0) {
        decoded += text[i + 1] == 'g' ? '>' : '<';
        i += 3;
      } else if (text.compare(i, 5, "&amp;") == 0) {
        decoded += '&';
        i += 4;
      } else {
        decoded += text[i];
      }
    }
    for (const unsigned code : code_points(decoded)) {
      if (!ignored(code)) joined += static_cast<char32_t>(same_brace(code));
    }
  }
  return joined;
}

inline std::string shown(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) out += utf8(static_cast<unsigned>(c));
  return out;
}

