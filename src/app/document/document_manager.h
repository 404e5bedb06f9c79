#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Numbering of new documents and the recent-file list, without the window: File > New titles the
// document it makes from the document's own title and a counter that runs for the whole session
// ("Equation-1", "Equation-2", ...), and every file opened or saved goes to the top of a list of
// the last four.
class document_manager {
 public:
  static constexpr std::size_t recent_file_count = 4;
  static constexpr std::size_t max_title_length = 127;

  // The title of the next new document made from a document titled `base`.
  std::string next_new_title(std::string_view base);

  // The path moves to (or enters at) the top; the list keeps four.
  void add_recent_file(std::string_view path);
  const std::vector<std::string>& recent_files() const { return recent_; }

 private:
  int new_documents_ = 0;
  std::vector<std::string> recent_;
};
