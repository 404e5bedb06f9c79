#pragma once

// The printable form of an equation's packed blob that pictures, markup annotations and the
// clipboard carry: 3 bytes become 4 characters of 6 bits each, written as the bytes 48 ("0") to
// 111 ("o"); the framed form puts "QJF." before and ".qjf" after and swaps the four characters
// that are unsafe in markup for characters outside the alphabet. PostScript-like files carry the
// unframed characters on prefixed lines between "%%QJFDataBegin" and "%%QJFDataEnd". The codec
// works on bytes and knows nothing of what they mean.

#include <climits>
#include <string>
#include <string_view>

// Largest input the packers take, so that the framed form and its zero still count in an int.
inline constexpr int max_packed_input = (INT_MAX - 9) / 4 * 3;

// Characters that pack_six_bit writes for length bytes: ceil(4 * length / 3).
int packed_length(int length);

// The packed characters of length bytes into out (no frame, no terminating zero); gives their
// number, or 0 when an argument is null or length is not positive or above max_packed_input.
// out needs packed_length(length).
int pack_six_bit(const char* bytes, char* out, int length);

// The framed form of length bytes, zero-terminated, into out; gives the characters before the
// zero (packed characters + 8), or 0 when an argument is null or length is negative or above
// max_packed_input. out needs packed_length(length) + 9 bytes.
int encode_equation_data(const char* bytes, char* out, int length);

// The bytes of length characters of framed or unframed text into out, zero-terminated; gives
// their number (the zero is not counted), or 0 when an argument is null or length is negative
// (then out is untouched). Text that begins with "QJF." is framed: blanks, tabs, line ends and
// "%" inside it are skipped and a trailing ".qjf" dropped. out needs decoded_capacity(length).
int decode_equation_data(const char* text, char* out, int length);

// Room decode_equation_data needs for length characters: 3 * length / 4 bytes and the zero.
int decoded_capacity(int length);

// The same codec over strings, for callers that hold their data in one.
std::string encode_equation_data(std::string_view bytes);
std::string decode_equation_data(std::string_view text);

// Longest line text the marker-line helpers read; out buffers of get_text_line and
// strip_line_prefix need this plus one byte.
inline constexpr int max_text_line = 1024;
// Largest marker-line container extract_marked_data reads.
inline constexpr int max_marked_input = 204800;

// The line (zero-terminated) begins with "%%QJFDataBegin" / "%%QJFDataEnd".
bool is_data_begin_marker(const char* line);
bool is_data_end_marker(const char* line);

// Carriage returns and line feeds among the first length characters; each is one line end, so
// CR LF encloses an empty line.
int count_line_ends(const char* text, int length);

// Copies line index (from 0) of the zero-terminated text into out, at most max_text_line
// characters, zero-terminated.
void get_text_line(const char* text, int index, char* out);

// Copies the zero-terminated line from its fourth character on, at most max_text_line
// characters, zero-terminated; a line of three characters or fewer gives "".
void strip_line_prefix(const char* line, char* out);

// The data characters of the first marker-line container in text, which ends at size bytes or
// at a zero byte, whichever comes first: each line
// after the "%%QJFDataBegin" line, up to a "%%QJFDataEnd" line or the end of the text, without
// its three-character prefix and cut at max_text_line characters, appended to out and
// zero-terminated. False, with out untouched, when an argument is null, size exceeds
// max_marked_input or there is no begin line. out needs size bytes.
bool extract_marked_data(const char* text, char* out, int size);
