#pragma once

#include <string>

// A multi-line text collected line by line; every line, the last included, ends with the line end.
class CMlLineString {
 public:
  explicit CMlLineString(std::string lineEnd) : lineEnd(std::move(lineEnd)) {}
  virtual ~CMlLineString() = default;

  void AddLine(const std::string& line) { text += line + lineEnd; }
  // name(parameter), as "\CREATOR(x)".
  void AddCommand(const std::string& name, const std::string& parameter) {
    text += name + "(" + parameter + ")" + lineEnd;
  }
  std::string GetText() const { return text; }

 private:
  std::string lineEnd;
  std::string text;
};
