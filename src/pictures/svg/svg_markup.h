#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Appends SVG elements to a text as they are opened, given attributes and closed. Texts are in the
// program's code page (Windows-1252) and are written as they stand, "&", "<" and the quotation mark
// escaped where XML needs it; a text ends at its first null byte. A byte XML cannot hold (a control
// other than tab and line ends, or a Windows-1252 code without a character) fails the whole text.
//
// Attributes are written in the order given, which must be by name: the order an element tree keeps
// them in, so that pictures stay as they were. An element without content ends in "/>". With
// indentation each element stands on a line of its own, two spaces a level deeper than its parent,
// and each element directly under the root follows a blank line.
class svg_markup {
 public:
  // Writes into `out`; the elements opened at the top are at `level` (0 for the root).
  svg_markup(std::string& out, bool indent, unsigned level);
  svg_markup(const svg_markup&) = delete;
  svg_markup& operator=(const svg_markup&) = delete;

  void open(std::string_view name);
  void attribute(std::string_view name, std::string_view value);
  // A number as a default-formatted stream writes it (six significant digits).
  void attribute_number(std::string_view name, double value);
  void text(std::string_view content);
  // "&#value;" as the content: a character the code page cannot hold.
  void char_reference(std::uint32_t value);
  // A comment as the next child; unless it stands among elements it is written where it stands.
  void comment(std::string_view text, bool among_elements);
  // Elements another markup wrote one level below the open element, as its next children.
  void children(std::string_view elements);
  // Ends the innermost open element.
  void close();

  // Whether a text held a byte XML cannot hold; what was written is then of no use.
  bool failed() const { return failed_; }

 private:
  struct open_element {
    std::string_view name;
    bool multiline = false;  // a child element or comment begins a line
  };

  void end_start_tag();
  // With indentation: a line end, another before an element under the root, and the indent of
  // a child of the innermost open element.
  void child_line();
  void indent_to(std::size_t level);
  void append_escaped(std::string_view text, const std::uint8_t* classes);

  std::string& out_;
  const bool indent_;
  const unsigned level_;
  std::vector<open_element> open_;
  bool in_start_tag_ = false;
  bool failed_ = false;
  std::string_view last_attribute_;  // of the open start tag, to check the order
};
