/*
 * Holds the dialect's words for accents, fence sides, lone signs and spaces, in tables indexed
 * directly by type or code. Each lookup checks the range first, so a number beyond its table never
 * reads outside it. The accent, fence and sign lookups give null where there is no word, and
 * callers must test for that before using the result as text. The order of the entries is the
 * mapping itself: an entry added or removed in the middle shifts all that follow.
 */
#include <array>

#include "convert/tex/tex_writer.h"

namespace {

// By accent type 0-16 at the left, above or across.
constexpr std::array<const char*, 17> accents = {
    "\\not",  // 0
    "\\midbar",  // 1
    "\\bar",  // 2
    "\\vec",  // 3
    "\\tilde",  // 4
    nullptr,  // 5
    nullptr,  // 6
    nullptr,  // 7
    "\\dot",  // 8
    "\\ddot",  // 9
    "\\dddot",  // 10
    "\\check",  // 11
    "\\hat",  // 12
    "\\breve",  // 13
    "\\acute",  // 14
    "\\grave",  // 15
    "\\bprime",  // 16
};

// By accent type 0-14 at the right.
constexpr std::array<const char*, 15> right_accents = {
    nullptr,  // 0
    nullptr,  // 1
    nullptr,  // 2
    nullptr,  // 3
    "\\sptilde",  // 4
    "'",  // 5
    "''",  // 6
    "'''",  // 7
    "\\spdot",  // 8
    "\\spddot",  // 9
    "\\spdddot",  // 10
    "\\spcheck",  // 11
    "\\sphat",  // 12
    nullptr,  // 13
    "\\spacute",  // 14
};

// By stretchy code 0-68; null where the dialect has no word.
constexpr std::array<const char*, 69> delimiters = {
    nullptr, nullptr, nullptr,  // 0-2
    "(",  // 3
    ")",  // 4
    "[",  // 5
    "]",  // 6
    "\\{",  // 7
    "\\}",  // 8
    "<",  // 9
    ">",  // 10
    "\\lfloor",  // 11
    "\\rfloor",  // 12
    "\\lceil",  // 13
    "\\rceil",  // 14
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 15-21
    "|",  // 22
    nullptr,  // 23
    "\\|",  // 24
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 25-32
    "\\lbbracket",  // 33
    "\\rbbracket",  // 34
    nullptr, nullptr, nullptr, nullptr,  // 35-38
    "\\lopenbracket",  // 39
    "\\ropenbracket",  // 40
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 41-48
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 49-56
    "\\tvert",  // 57
    nullptr, nullptr, nullptr, nullptr, nullptr,  // 58-62
    "\\ulcorner",  // 63
    "\\urcorner",  // 64
    "\\llcorner",  // 65
    "\\lrcorner",  // 66
    "\\ullcorner",  // 67
    "\\ulrcorner",  // 68
};

// By stretchy code 0-40, a fence side alone in a row: the sign it reads back as outside a fence, a
// character or a symbol; null where the dialect has no such sign.
constexpr std::array<const char*, 41> lone_signs = {
    nullptr, nullptr, nullptr,  // 0-2
    "(",  // 3
    ")",  // 4
    "[",  // 5
    "]",  // 6
    "\\{",  // 7
    "\\}",  // 8
    "\\langle",  // 9
    "\\rangle",  // 10
    "\\lfloor",  // 11
    "\\rfloor",  // 12
    "\\lceil",  // 13
    "\\rceil",  // 14
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 15-21
    "|",  // 22
    nullptr,  // 23
    "\\Vert",  // 24
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 25-32
    "\\symbol{\\lbbracket}",  // 33
    "\\symbol{\\rbbracket}",  // 34
    nullptr, nullptr, nullptr, nullptr,  // 35-38
    "\\symbol{\\lopenbracket}",  // 39
    "\\symbol{\\ropenbracket}",  // 40
};

// By space type 0-29; every other type is a plain space.
constexpr std::array<const char*, 30> spaces = {
    "\\0",  // 0
    "\\1",  // 1
    "\\,",  // 2
    "\\;",  // 3
    "\\;",  // 4
    "\\ ",  // 5
    "\\quad",  // 6
    "\\,",  // 7
    "\\>",  // 8
    "\\,",  // 9
    "\\,",  // 10
    "\\>",  // 11
    "\\>",  // 12
    "\\;",  // 13
    "\\quad",  // 14
    "\\,",  // 15
    "\\>",  // 16
    "\\>",  // 17
    "\\1",  // 18
    "\\,",  // 19
    "\\,",  // 20
    "\\>",  // 21
    "\\>",  // 22
    "\\1",  // 23
    "\\1",  // 24
    "\\,",  // 25
    "\\,",  // 26
    "\\ ",  // 27
    "\\quad",  // 28
    "\\;",  // 29
};

}  // namespace

// The same type can have different words, or none, by position: type 12 is \hat above and \sphat
// at the right, while type 5 exists only at the right, as a prime.
const char* tex_accent_command(std::int32_t type, bool right) {
  if (type < 0) return nullptr;
  const auto i = static_cast<std::size_t>(type);
  // The right table is shorter, so type 15 gives \grave at the left but null at the right.
  if (right) return i < right_accents.size() ? right_accents[i] : nullptr;
  return i < accents.size() ? accents[i] : nullptr;
}

const char* tex_delimiter_spelling(std::int32_t code) {
  // The sign is tested before the cast, which would turn a negative code into a huge index.
  if (code < 0 || static_cast<std::size_t>(code) >= delimiters.size()) return nullptr;
  return delimiters[static_cast<std::size_t>(code)];
}

// Differs from the fence spelling where a sign reads otherwise outside a fence: code 9 is "<" as a
// fence side but \langle alone, and code 33 needs the \symbol form. Codes from 41 up give null,
// even those with a fence spelling, such as 57.
const char* tex_lone_sign(std::uint32_t code) { return code < lone_signs.size() ? lone_signs[code] : nullptr; }

// Never null, as the table has no gaps and larger types get the fallback; node() relies on this
// and passes the result straight to text().
const char* tex_space_command(std::uint32_t type) { return type < spaces.size() ? spaces[type] : "\\ "; }
