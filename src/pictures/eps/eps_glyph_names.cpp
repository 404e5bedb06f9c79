/*
 * Translates between character codes and PostScript glyph names, in both directions, by searching
 * fixed tables. One table of names is indexed by Mac OS Roman code, a second gives the Unicode
 * values of its upper half, and a third lists further Unicode values with their names. The
 * searches by value and by name both go through the ASCII range, then the upper Mac OS Roman half,
 * then the extra list, and the first match wins. Several values share a name, so going from a
 * value to its name and back can end at another value.
 */
#include "pictures/eps/eps_glyph_names.h"

#include <array>
#include <cstdint>

namespace {

// Glyph names by Mac OS Roman code, 0 to 255.
constexpr std::array<const char*, 256> mac_roman_names = {
    ".null",  // 0
    ".notdef",  // 1
    ".notdef",  // 2
    ".notdef",  // 3
    ".notdef",  // 4
    ".notdef",  // 5
    ".notdef",  // 6
    ".notdef",  // 7
    ".null",  // 8
    "space",  // 9
    "nonmarkingreturn",  // 10
    ".notdef",  // 11
    ".notdef",  // 12
    "nonmarkingreturn",  // 13
    ".notdef",  // 14
    ".notdef",  // 15
    ".notdef",  // 16
    ".notdef",  // 17
    ".notdef",  // 18
    ".notdef",  // 19
    ".notdef",  // 20
    ".notdef",  // 21
    ".notdef",  // 22
    ".notdef",  // 23
    ".notdef",  // 24
    ".notdef",  // 25
    ".notdef",  // 26
    ".notdef",  // 27
    ".notdef",  // 28
    ".null",  // 29
    ".notdef",  // 30
    ".notdef",  // 31
    "space",  // 32
    "exclam",  // 33
    "quotedbl",  // 34
    "numbersign",  // 35
    "dollar",  // 36
    "percent",  // 37
    "ampersand",  // 38
    "quotesingle",  // 39
    "parenleft",  // 40
    "parenright",  // 41
    "asterisk",  // 42
    "plus",  // 43
    "comma",  // 44
    "hyphen",  // 45
    "period",  // 46
    "slash",  // 47
    "zero",  // 48
    "one",  // 49
    "two",  // 50
    "three",  // 51
    "four",  // 52
    "five",  // 53
    "six",  // 54
    "seven",  // 55
    "eight",  // 56
    "nine",  // 57
    "colon",  // 58
    "semicolon",  // 59
    "less",  // 60
    "equal",  // 61
    "greater",  // 62
    "question",  // 63
    "at",  // 64
    "A",  // 65
    "B",  // 66
    "C",  // 67
    "D",  // 68
    "E",  // 69
    "F",  // 70
    "G",  // 71
    "H",  // 72
    "I",  // 73
    "J",  // 74
    "K",  // 75
    "L",  // 76
    "M",  // 77
    "N",  // 78
    "O",  // 79
    "P",  // 80
    "Q",  // 81
    "R",  // 82
    "S",  // 83
    "T",  // 84
    "U",  // 85
    "V",  // 86
    "W",  // 87
    "X",  // 88
    "Y",  // 89
    "Z",  // 90
    "bracketleft",  // 91
    "backslash",  // 92
    "bracketright",  // 93
    "asciicircum",  // 94
    "underscore",  // 95
    "grave",  // 96
    "a",  // 97
    "b",  // 98
    "c",  // 99
    "d",  // 100
    "e",  // 101
    "f",  // 102
    "g",  // 103
    "h",  // 104
    "i",  // 105
    "j",  // 106
    "k",  // 107
    "l",  // 108
    "m",  // 109
    "n",  // 110
    "o",  // 111
    "p",  // 112
    "q",  // 113
    "r",  // 114
    "s",  // 115
    "t",  // 116
    "u",  // 117
    "v",  // 118
    "w",  // 119
    "x",  // 120
    "y",  // 121
    "z",  // 122
    "braceleft",  // 123
    "bar",  // 124
    "braceright",  // 125
    "asciitilde",  // 126
    ".notdef",  // 127
    "Adieresis",  // 128
    "Aring",  // 129
    "Ccedilla",  // 130
    "Eacute",  // 131
    "Ntilde",  // 132
    "Odieresis",  // 133
    "Udieresis",  // 134
    "aacute",  // 135
    "agrave",  // 136
    "acircumflex",  // 137
    "adieresis",  // 138
    "atilde",  // 139
    "aring",  // 140
    "ccedilla",  // 141
    "eacute",  // 142
    "egrave",  // 143
    "ecircumflex",  // 144
    "edieresis",  // 145
    "iacute",  // 146
    "igrave",  // 147
    "icircumflex",  // 148
    "idieresis",  // 149
    "ntilde",  // 150
    "oacute",  // 151
    "ograve",  // 152
    "ocircumflex",  // 153
    "odieresis",  // 154
    "otilde",  // 155
    "uacute",  // 156
    "ugrave",  // 157
    "ucircumflex",  // 158
    "udieresis",  // 159
    "dagger",  // 160
    "degree",  // 161
    "cent",  // 162
    "sterling",  // 163
    "section",  // 164
    "bullet",  // 165
    "paragraph",  // 166
    "germandbls",  // 167
    "registered",  // 168
    "copyright",  // 169
    "trademark",  // 170
    "acute",  // 171
    "dieresis",  // 172
    "notequal",  // 173
    "AE",  // 174
    "Oslash",  // 175
    "infinity",  // 176
    "plusminus",  // 177
    "lessequal",  // 178
    "greaterequal",  // 179
    "yen",  // 180
    "mu",  // 181
    "partialdiff",  // 182
    "summation",  // 183
    "product",  // 184
    "pi",  // 185
    "integral",  // 186
    "ordfeminine",  // 187
    "ordmasculine",  // 188
    "Omega",  // 189
    "ae",  // 190
    "oslash",  // 191
    "questiondown",  // 192
    "exclamdown",  // 193
    "logicalnot",  // 194
    "radical",  // 195
    "florin",  // 196
    "approxequal",  // 197
    "Delta",  // 198
    "guillemotleft",  // 199
    "guillemotright",  // 200
    "ellipsis",  // 201
    "space",  // 202
    "Agrave",  // 203
    "Atilde",  // 204
    "Otilde",  // 205
    "OE",  // 206
    "oe",  // 207
    "endash",  // 208
    "emdash",  // 209
    "quotedblleft",  // 210
    "quotedblright",  // 211
    "quoteleft",  // 212
    "quoteright",  // 213
    "divide",  // 214
    "lozenge",  // 215
    "ydieresis",  // 216
    "Ydieresis",  // 217
    "fraction",  // 218
    "Euro",  // 219
    "guilsinglleft",  // 220
    "guilsinglright",  // 221
    "fi",  // 222
    "fl",  // 223
    "daggerdbl",  // 224
    "periodcentered",  // 225
    "quotesinglbase",  // 226
    "quotedblbase",  // 227
    "perthousand",  // 228
    "Acircumflex",  // 229
    "Ecircumflex",  // 230
    "Aacute",  // 231
    "Edieresis",  // 232
    "Egrave",  // 233
    "Iacute",  // 234
    "Icircumflex",  // 235
    "Idieresis",  // 236
    "Igrave",  // 237
    "Oacute",  // 238
    "Ocircumflex",  // 239
    "apple",  // 240
    "Ograve",  // 241
    "Uacute",  // 242
    "Ucircumflex",  // 243
    "Ugrave",  // 244
    "dotlessi",  // 245
    "circumflex",  // 246
    "tilde",  // 247
    "macron",  // 248
    "breve",  // 249
    "dotaccent",  // 250
    "ring",  // 251
    "cedilla",  // 252
    "hungarumlaut",  // 253
    "ogonek",  // 254
    "caron",  // 255
};

// The Unicode values of the Mac OS Roman codes 128 to 255.
constexpr std::array<std::uint16_t, 128> mac_roman_high = {
    0x00C4,  // 128 Adieresis
    0x00C5,  // 129 Aring
    0x00C7,  // 130 Ccedilla
    0x00C9,  // 131 Eacute
    0x00D1,  // 132 Ntilde
    0x00D6,  // 133 Odieresis
    0x00DC,  // 134 Udieresis
    0x00E1,  // 135 aacute
    0x00E0,  // 136 agrave
    0x00E2,  // 137 acircumflex
    0x00E4,  // 138 adieresis
    0x00E3,  // 139 atilde
    0x00E5,  // 140 aring
    0x00E7,  // 141 ccedilla
    0x00E9,  // 142 eacute
    0x00E8,  // 143 egrave
    0x00EA,  // 144 ecircumflex
    0x00EB,  // 145 edieresis
    0x00ED,  // 146 iacute
    0x00EC,  // 147 igrave
    0x00EE,  // 148 icircumflex
    0x00EF,  // 149 idieresis
    0x00F1,  // 150 ntilde
    0x00F3,  // 151 oacute
    0x00F2,  // 152 ograve
    0x00F4,  // 153 ocircumflex
    0x00F6,  // 154 odieresis
    0x00F5,  // 155 otilde
    0x00FA,  // 156 uacute
    0x00F9,  // 157 ugrave
    0x00FB,  // 158 ucircumflex
    0x00FC,  // 159 udieresis
    0x2020,  // 160 dagger
    0x00B0,  // 161 degree
    0x00A2,  // 162 cent
    0x00A3,  // 163 sterling
    0x00A7,  // 164 section
    0x2022,  // 165 bullet
    0x00B6,  // 166 paragraph
    0x00DF,  // 167 germandbls
    0x00AE,  // 168 registered
    0x00A9,  // 169 copyright
    0x2122,  // 170 trademark
    0x00B4,  // 171 acute
    0x00A8,  // 172 dieresis
    0x2260,  // 173 notequal
    0x00C6,  // 174 AE
    0x00D8,  // 175 Oslash
    0x221E,  // 176 infinity
    0x00B1,  // 177 plusminus
    0x2264,  // 178 lessequal
    0x2265,  // 179 greaterequal
    0x00A5,  // 180 yen
    0x00B5,  // 181 mu
    0x2202,  // 182 partialdiff
    0x2211,  // 183 summation
    0x220F,  // 184 product
    0x03C0,  // 185 pi
    0x222B,  // 186 integral
    0x00AA,  // 187 ordfeminine
    0x00BA,  // 188 ordmasculine
    0x03A9,  // 189 Omega
    0x00E6,  // 190 ae
    0x00F8,  // 191 oslash
    0x00BF,  // 192 questiondown
    0x00A1,  // 193 exclamdown
    0x00AC,  // 194 logicalnot
    0x221A,  // 195 radical
    0x0192,  // 196 florin
    0x2248,  // 197 approxequal
    0x2206,  // 198 Delta
    0x00AB,  // 199 guillemotleft
    0x00BB,  // 200 guillemotright
    0x2026,  // 201 ellipsis
    0x00A0,  // 202 space
    0x00C0,  // 203 Agrave
    0x00C3,  // 204 Atilde
    0x00D5,  // 205 Otilde
    0x0152,  // 206 OE
    0x0153,  // 207 oe
    0x2013,  // 208 endash
    0x2014,  // 209 emdash
    0x201C,  // 210 quotedblleft
    0x201D,  // 211 quotedblright
    0x2018,  // 212 quoteleft
    0x2019,  // 213 quoteright
    0x00F7,  // 214 divide
    0x25CA,  // 215 lozenge
    0x00FF,  // 216 ydieresis
    0x0178,  // 217 Ydieresis
    0x2044,  // 218 fraction
    0x20AC,  // 219 Euro
    0x2039,  // 220 guilsinglleft
    0x203A,  // 221 guilsinglright
    0xFB01,  // 222 fi
    0xFB02,  // 223 fl
    0x2021,  // 224 daggerdbl
    0x00B7,  // 225 periodcentered
    0x201A,  // 226 quotesinglbase
    0x201E,  // 227 quotedblbase
    0x2030,  // 228 perthousand
    0x00C2,  // 229 Acircumflex
    0x00CA,  // 230 Ecircumflex
    0x00C1,  // 231 Aacute
    0x00CB,  // 232 Edieresis
    0x00C8,  // 233 Egrave
    0x00CD,  // 234 Iacute
    0x00CE,  // 235 Icircumflex
    0x00CF,  // 236 Idieresis
    0x00CC,  // 237 Igrave
    0x00D3,  // 238 Oacute
    0x00D4,  // 239 Ocircumflex
    0xF8FF,  // 240 apple
    0x00D2,  // 241 Ograve
    0x00DA,  // 242 Uacute
    0x00DB,  // 243 Ucircumflex
    0x00D9,  // 244 Ugrave
    0x0131,  // 245 dotlessi
    0x02C6,  // 246 circumflex
    0x02DC,  // 247 tilde
    0x00AF,  // 248 macron
    0x02D8,  // 249 breve
    0x02D9,  // 250 dotaccent
    0x02DA,  // 251 ring
    0x00B8,  // 252 cedilla
    0x02DD,  // 253 hungarumlaut
    0x02DB,  // 254 ogonek
    0x02C7,  // 255 caron
};

// One pair of the extra list. Several values may carry the same name there: 208, 272 and 393 are
// all Eth. A search by name then answers the first of them, 208, so reordering the pairs or
// inserting one can change its results.
struct unicode_name {
  // Sixteen bits hold the largest value listed, 64258; a character above 65535 could not be added
  // without widening this field.
  std::uint16_t unicode;
  // Points at a string literal, so it can be handed to callers and stays valid for the whole run.
  const char* name;
};

// Names of Unicode values that have no Mac OS Roman code, searched in order.
constexpr std::array<unicode_name, 156> unicode_names = {{
    {39, "quotesingle"},
    {96, "grave"},
    {160, "space"},
    {161, "exclamdown"},
    {162, "cent"},
    {163, "sterling"},
    {164, "currency"},
    {165, "yen"},
    {166, "brokenbar"},
    {167, "section"},
    {168, "dieresis"},
    {169, "copyright"},
    {170, "ordfeminine"},
    {171, "guillemotleft"},
    {172, "logicalnot"},
    {173, "hyphen"},
    {174, "registered"},
    {175, "macron"},
    {176, "degree"},
    {177, "plusminus"},
    {178, "twosuperior"},
    {179, "threesuperior"},
    {180, "acute"},
    {181, "mu"},
    {182, "paragraph"},
    {183, "periodcentered"},
    {184, "cedilla"},
    {185, "onesuperior"},
    {186, "ordmasculine"},
    {187, "guillemotright"},
    {188, "onequarter"},
    {189, "onehalf"},
    {190, "threequarters"},
    {191, "questiondown"},
    {192, "Agrave"},
    {193, "Aacute"},
    {194, "Acircumflex"},
    {195, "Atilde"},
    {196, "Adieresis"},
    {197, "Aring"},
    {198, "AE"},
    {199, "Ccedilla"},
    {200, "Egrave"},
    {201, "Eacute"},
    {202, "Ecircumflex"},
    {203, "Edieresis"},
    {204, "Igrave"},
    {205, "Iacute"},
    {206, "Icircumflex"},
    {207, "Idieresis"},
    {208, "Eth"},
    {209, "Ntilde"},
    {210, "Ograve"},
    {211, "Oacute"},
    {212, "Ocircumflex"},
    {213, "Otilde"},
    {214, "Odieresis"},
    {215, "multiply"},
    {216, "Oslash"},
    {217, "Ugrave"},
    {218, "Uacute"},
    {219, "Ucircumflex"},
    {220, "Udieresis"},
    {221, "Yacute"},
    {222, "Thorn"},
    {223, "germandbls"},
    {224, "agrave"},
    {225, "aacute"},
    {226, "acircumflex"},
    {227, "atilde"},
    {228, "adieresis"},
    {229, "aring"},
    {230, "ae"},
    {231, "ccedilla"},
    {232, "egrave"},
    {233, "eacute"},
    {234, "ecircumflex"},
    {235, "edieresis"},
    {236, "igrave"},
    {237, "iacute"},
    {238, "icircumflex"},
    {239, "idieresis"},
    {240, "eth"},
    {241, "ntilde"},
    {242, "ograve"},
    {243, "oacute"},
    {244, "ocircumflex"},
    {245, "otilde"},
    {246, "odieresis"},
    {247, "divide"},
    {248, "oslash"},
    {249, "ugrave"},
    {250, "uacute"},
    {251, "ucircumflex"},
    {252, "udieresis"},
    {253, "yacute"},
    {254, "thorn"},
    {255, "ydieresis"},
    {272, "Eth"},
    {305, "dotlessi"},
    {321, "Lslash"},
    {322, "lslash"},
    {338, "OE"},
    {339, "oe"},
    {352, "Scaron"},
    {353, "scaron"},
    {376, "Ydieresis"},
    {381, "Zcaron"},
    {382, "zcaron"},
    {393, "Eth"},
    {402, "florin"},
    {710, "circumflex"},
    {711, "caron"},
    {713, "macron"},
    {728, "breve"},
    {729, "dotaccent"},
    {730, "ring"},
    {731, "ogonek"},
    {732, "tilde"},
    {733, "hungarumlaut"},
    {956, "mu"},
    {8192, "space"},
    {8193, "space"},
    {8194, "space"},
    {8195, "space"},
    {8196, "space"},
    {8197, "space"},
    {8198, "space"},
    {8201, "space"},
    {8202, "space"},
    {8208, "hyphen"},
    {8209, "hyphen"},
    {8210, "endash"},
    {8211, "endash"},
    {8212, "emdash"},
    {8213, "emdash"},
    {8216, "quoteleft"},
    {8217, "quoteright"},
    {8218, "quotesinglbase"},
    {8220, "quotedblleft"},
    {8221, "quotedblright"},
    {8222, "quotedblbase"},
    {8224, "dagger"},
    {8225, "daggerdbl"},
    {8226, "bullet"},
    {8230, "ellipsis"},
    {8240, "perthousand"},
    {8249, "guilsinglleft"},
    {8250, "guilsinglright"},
    {8260, "fraction"},
    {8482, "trademark"},
    {8722, "minus"},
    {8725, "slash"},
    {8729, "periodcentered"},
    {64257, "fi"},
    {64258, "fl"},
}};

}  // namespace

// The name for a Mac OS Roman code, or null outside 0 to 255. A code without a character still has
// a name, .null for 0 and .notdef for 127, so null means out of range and not an unused code.
const char* mac_roman_glyph_name(int code) {
  // The range is tested before the cast, because -1 converted to an unsigned index would be far
  // beyond the table.
  return code >= 0 && code < 256 ? mac_roman_names[static_cast<std::size_t>(code)] : nullptr;
}

// The name for a Unicode value, or null when no table has it. For example 233, 0x00E9, is past the
// ASCII range, is found at position 14 of the upper half and answers the name at 142, eacute.
// Zero, negative values and 128 to 159 match nothing.
const char* unicode_glyph_name(int unicode) {
  // From 32 to 126 Mac OS Roman and Unicode agree, so the value is its own index: 65 gives A.
  // Control values take this path too and get what the list holds, such as space for 9. Zero is
  // kept out, as it would answer .null instead of a null pointer.
  if (unicode > 0 && unicode < 128) return mac_roman_names[static_cast<std::size_t>(unicode)];
  // A position here is the Mac OS Roman code less 128, so this table and the upper half of the
  // names must stay aligned entry by entry; a shift in one alone would misname the values after
  // it.
  for (std::size_t i = 0; i < mac_roman_high.size(); ++i) {
    // A value that is also in the extra list, such as 162 for cent, is settled here. The value 960
    // is at position 57 and gives entry 185, pi.
    if (mac_roman_high[i] == unicode) return mac_roman_names[128 + i];
  }
  // Serves values without a Mac OS Roman code, such as 8722, minus. Different values may answer
  // one name: 8208 and 8209 are both hyphen.
  for (const unicode_name& entry : unicode_names) {
    if (entry.unicode == unicode) return entry.name;
  }
  // Greek alpha, 945, ends here, and so does a value above 65535, since the tables searched hold
  // 16-bit values that widen to int for the comparison and cannot wrap round to a match.
  return nullptr;
}

// The Unicode value of a glyph name, or 0 when the name is unknown. Names must match whole and in
// case: Eacute gives 201, eacute 233, and a form such as uni0041 is not parsed but gives 0. Where
// values share a name, the earliest table decides: hyphen is 45 rather than 173, mu 181 rather
// than 956. This is therefore no exact inverse of unicode_glyph_name: 8729 becomes periodcentered,
// which comes back as 183.
int glyph_name_unicode(std::string_view name) {
  // Below 32 the list names control codes, and 127 is .notdef: no character of text.
  for (int code = 32; code < 127; ++code) {
    // This compares text, not pointers, and the name need not end in a zero byte. The name space
    // is settled here as 32, so it never answers 160 or 8194.
    if (name == mac_roman_names[static_cast<std::size_t>(code)]) return code;
  }
  // Searching this half before the extra list matters for endash: it gives 8211 here, while the
  // first such pair in the extra list is 8210.
  for (std::size_t i = 0; i < mac_roman_high.size(); ++i) {
    // Euro is entry 219, so i is 91 and the answer is 0x20AC. The values are unsigned, so even
    // apple, 0xF8FF, comes back as a positive int.
    if (name == mac_roman_names[128 + i]) return mac_roman_high[i];
  }
  // Matches here are names the Mac OS Roman list lacks, such as onehalf, 189, or Zcaron, 381.
  for (const unicode_name& entry : unicode_names) {
    if (name == entry.name) return entry.unicode;
  }
  // Zero can mean unknown because none of the values searched is zero. The names .null, .notdef
  // and nonmarkingreturn end here as well.
  return 0;
}
