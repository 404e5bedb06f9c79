#pragma once

#include <string>
#include <string_view>
#include <utility>

// A multi-line text collected line by line; every line, the last included, ends with the line end.
class CMlLineString {
 public:
  explicit CMlLineString(std::string lineEnd) : lineEnd(std::move(lineEnd)) {}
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
  std::string lineEnd;
  std::string text;
};
