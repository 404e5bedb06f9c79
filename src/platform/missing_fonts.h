#pragma once

#include <string>
#include <string_view>

namespace platform {

// The faces that documents named but that are not installed, joined by ", " for one message; the
// application shows and clears the list after opening a document.
class missing_font_list {
 public:
  void add(std::string_view face);
  void clear() { text_.clear(); }
  bool empty() const { return text_.empty(); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace platform
