#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/myinputstream.h"
#include "core/mystring.h"
#include "model/owntext/ceq_attrib.h"
#include "model/owntext/qjf_list.h"

// Limits on what an attribute list may give; a value outside them is a syntax error.
inline constexpr std::int32_t qjf_max_nudge = 1'000'000;  // view units at a view rate of 3200
inline constexpr std::int32_t qjf_max_level = 10;
inline constexpr std::int32_t qjf_max_style = 37;
inline constexpr std::int32_t qjf_max_spacing_class = 10;
inline constexpr float qjf_max_point_size = 1000.0f;
inline constexpr std::int32_t qjf_max_font_style_text = 0x3F;
inline constexpr std::int32_t qjf_max_frame_lines = 0xF;

// The lexical layer of the text-format reader over its current stream. Every operation throws the
// reader's codes: 2 for bad syntax, 4 when the data ends inside a token or there is no stream,
// 5 for a bad number (only read_number and the number scans; commands pass it on as 2).
class qjf_lexer {
 public:
  qjf_lexer() = default;
  qjf_lexer(const qjf_lexer&) = delete;
  qjf_lexer& operator=(const qjf_lexer&) = delete;
  virtual ~qjf_lexer() = default;

  myinputstream* stream() const { return stream_; }
  void set_stream(myinputstream* stream) { stream_ = stream; }

  // Skips tab, line feed, carriage return and space and gives their number. Ending the data
  // after a skipped byte is no error; ending it before any byte throws 4.
  std::uint32_t skip_white_space() {
    // Most calls meet no white space: they answer here, without a call.
    if (stream_ != nullptr && stream_->available() > 0 && !is_white(stream_->window()[0])) return 0;
    return skip_white_space_run();
  }
  // The backslash and the letters after it; empty when no bytes are left. Throws 2 when the
  // next byte is not a backslash.
  void read_command(std::string& out);
  // The same command left unread in the stream's bytes, white space before it skipped, for a
  // caller that looks it up before take_command moves past it.
  std::string_view next_command();
  void take_command(std::string_view command) {
    if (!command.empty()) require_stream().skip(static_cast<std::uint32_t>(command.size()));
  }
  // Items between open and close, separated by ","; escapes resolved, each item cut at a NUL.
  // Gives the number of items (separators plus one).
  std::uint32_t read_list(char open, char close, qjf_list& out);
  // The text up to the close byte at brace depth 0. Shows "Invalid File Format!" and leaves out
  // empty (nothing thrown) when the next byte is not open.
  void read_text(char open, char close, mystring& out);
  void skip_group(char open, char close);
  // Skips an optional attribute list, parenthesised list and brace group.
  void skip_arguments();
  // Reads an attribute list "[...]" into attrib; positions outside the mask stay unread.
  void read_attributes(ceq_attrib& attrib, std::uint32_t mask);

  // True when every byte is NUL or white space (also for an empty text).
  static bool is_blank(std::string_view text);
  // The number in text with white space dropped: text itself when it holds none, else a copy in
  // scratch. Throws 5 unless it is digits with at most one "-" and one "." anywhere.
  static std::string_view read_number(std::string_view text, std::string& scratch);
  // read_number, then the leading integer ("%d" rules) or real ("%f" rules) of what is left.
  // Throws 5 when the value does not fit.
  static std::int32_t read_integer(std::string_view text);
  static float read_real(std::string_view text);

 protected:
  myinputstream& require_stream() const;
  // The next byte after white space without taking it; false at the end of the data.
  bool peek_after_white_space(std::uint8_t& byte);

 private:
  static bool is_white(char byte) { return byte == '\t' || byte == '\n' || byte == '\r' || byte == ' '; }
  std::uint32_t skip_white_space_run();

  myinputstream* stream_ = nullptr;
};
