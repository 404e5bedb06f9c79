#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// A multi-line text collected line by line; every line, the last included, ends with the line end.
class CMlLineString {
 public:
  // A header or settings block fits in the first allocation.
  explicit CMlLineString(std::string lineEnd) : lineEnd(std::move(lineEnd)) { text.reserve(first_capacity); }
  virtual ~CMlLineString() = default;

  void AddLine(std::string_view line) {
    text += line;
    text += lineEnd;
  }
  // name(parameter), as "\CREATOR(x)".
  void AddCommand(std::string_view name, std::string_view parameter) {
    text += name;
    text += '(';
    text += parameter;
    text += ')';
    text += lineEnd;
  }
  const std::string& GetText() const& { return text; }
  std::string GetText() && { return std::move(text); }

 private:
  static constexpr std::size_t first_capacity = 256;

  std::string lineEnd;
  std::string text;
};
