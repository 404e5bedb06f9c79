#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "convert/tree/cml_attribute.h"

struct CMlConversionContext;
class CMlTemplate;

// Outside UTF-8 text in the engine's 8-bit code page. ASCII, which nearly every formula is, is the
// same in both and is taken as it stands: opening the code-page converter costs more than reading
// a typical formula.
std::string ReaderText(const std::string& utf8);

// ReaderText of SpacedLoneMarks' text, except that each character the code page does not hold stays the
// character it is: it is written as a wide mark, `wide_mark` followed by its code point in hex and ';', which
// a reader turns into the character's node. A DEL in the text is a wide mark too, so that every DEL starts one.
std::string ReaderTextKeepingWide(const std::string& utf8);
inline constexpr char wide_mark = '\x7F';

// The text with each combining accent that starts it or follows a blank as the accent's spacing form: such a
// mark has no character of the text to accent, and reads as the character it draws.
std::string SpacedLoneMarks(std::string utf8);

// The code point of the wide mark at `at` in `text`, moving `at` past it; -1 when none is there.
int ReadWideMark(std::string_view text, std::size_t& at);

// Reader text into `parent`: each run between wide marks as one character node of `style`, each marked code
// handed to `wide` in its place. A broken mark ends the marks: the rest is one run.
void AppendMarkedText(std::string_view text, const CMlAttribute& style, CMlTemplate& parent,
                      const std::function<void(int code)>& wide);

// A character no table knows as its two bytes of wide text in the double-byte code page of `face`;
// empty when that code page does not hold it.
std::string WideCharacterBytes(int code, std::string_view face);

// The letter a double-struck, script or fraktur character of the target is, with that style; letter 0 for any
// other character.
struct styled_letter {
  char letter = 0;
  int variant = -1;
};
styled_letter StyledLetter(int code, int platform, int version);

// A letter, digit or Greek letter of the mathematical alphanumeric block, folded to the plain character and the
// style bits and letter variant its place in the block means; code 0 for any other character. The sans-serif and
// monospace letters and digits take the sans-serif and monospace variants, as "\mathsf" and "\mathtt" do. The
// plain ones of a variant (the double-struck, script and fraktur capitals, the plain sans-serif and monospace
// characters) carry no style bits (-1): they take the reader's own.
struct folded_character {
  int code = 0;
  int styleBits = -1;
  int variant = -1;
};
folded_character FoldAlphanumeric(int code);

// The style a folded character reads in: `style` with the character's style bits, which a letter variant without
// bits of its own takes as `variantBits`, and its variant, set explicitly.
CMlAttribute FoldedStyle(const CMlAttribute& style, const folded_character& folded, int variantBits);

// The character of a code as UTF-8.
std::string Utf8Character(int code);

// The character a reader reads for a code: a lookalike without a record of its own as the record that draws it,
// and the characters earlier exports wrote for the epsilon and the angle brackets as the ones meant; any other
// code as itself.
int DrawnCharacter(int code);

// The spacing form of a combining accent that stands alone; 0 for any other code.
int SpacingAccent(int code);

// Sets the last character of `parent` under the over accent `accentCode`, as the accent over a one-character
// base reads; false, changing nothing, where `parent` does not end in a character.
bool AccentLastCharacter(CMlTemplate& parent, int accentCode, const CMlAttribute& style);

// Sets the last character of `parent` under the accent a combining mark is: the accent its own or its spacing
// form reads as over a base. False, changing nothing, for a code that is no combining mark or has no accent, or
// where `parent` does not end in a character.
bool AccentWithCombiningMark(int code, int platform, int version, const CMlAttribute& style, CMlTemplate& parent);

// Whether a character's code point is a text code the model keeps for a dash (Ð, Ñ, ĭ, ǐ, Ǒ): the character is
// never held as that code.
bool IsDashCodeCharacter(int code);

// Appends a character that has no record and that no code page holds as the own text's Unicode character; false,
// appending nothing, for a code the model holds no such character of: beyond the 16-bit plane, private use, a
// control, or a code of its dashes.
bool AppendUnicodeCharacter(int code, const CMlAttribute& style, CMlTemplate& parent);

// A character beyond ASCII that has no record and is no styled letter: a dash code's character as the model holds
// it (its letter under its accent, or Ð as wide text), a combining mark's spacing form, the code page's character,
// or the character kept as it is; a "?" and a warning naming it where the model holds no form of it.
void AppendOtherCharacter(CMlConversionContext& context, int code, const CMlAttribute& style, CMlTemplate& parent);

inline constexpr std::string_view unsupported_character = "The Character is not supported. Converted to '?'";

// The own text holds a matrix of at most this many rows and as many columns.
inline constexpr std::size_t max_matrix_count = 32;

// True, after a warning that names the limit and the error `code` from `method`, for a matrix larger
// than the own text holds.
bool RefuseLargeMatrix(CMlConversionContext& context, std::size_t rows, std::size_t columns, int code,
                       const char* method);
