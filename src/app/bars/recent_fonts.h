#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The recent part at the top of the tool bar's font list: the faces last chosen, newest first,
// at most six. A new list holds none; nothing keeps them across runs.
class recent_fonts {
 public:
  static constexpr std::size_t capacity = 6;

  // A face chosen from the list: it goes to the top; the oldest leaves when a seventh arrives.
  void choose(std::string_view face);
  const std::vector<std::string>& faces() const { return faces_; }

 private:
  std::vector<std::string> faces_;
};

// Whether a typed character reaches a number field: letters are refused, everything else passes.
bool number_field_accepts(char32_t c);
