#include "layers/include_layers.h"

#include <array>
#include <cctype>
#include <cstddef>

namespace {

struct layer {
  std::string_view folder;  // below src/
  int rank;                 // a folder may include folders of lower rank
  bool qt;                  // may include Qt
};

// Lowest first. Folders of one rank are siblings and do not include each other. A folder's subfolders
// (model/tree, pictures/svg, ...) belong to its row: they are one layer split by concern.
constexpr std::array layers = {
    layer{"platform", 0, false},
    layer{"core", 1, false},
    layer{"model", 2, false},
    layer{"stretchy", 3, false},
    layer{"templates", 4, false},
    layer{"editing", 5, false},
    layer{"convert/tree", 6, false},
    layer{"convert/export", 7, false},
    layer{"convert/import", 7, false},
    layer{"convert/tex", 7, false},
    layer{"convert/mathtype", 7, false},
    layer{"convert/entry", 8, false},
    // The Word import reads its equations through the conversion doors.
    layer{"convert/word", 9, false},
    layer{"pictures", 9, false},
    // The application's logic is tested without a window: Qt only in the widgets.
    layer{"app", 10, false},
    layer{"ui", 11, true},
};

// The layer whose folder holds the path: the longest folder that is a prefix ending at a '/';
// null for an unknown folder or a file at src/ itself.
const layer* layer_of(std::string_view path) {
  const layer* found = nullptr;
  for (const layer& l : layers) {
    if (path.size() > l.folder.size() && path.starts_with(l.folder) && path[l.folder.size()] == '/' &&
        (found == nullptr || l.folder.size() > found->folder.size())) {
      found = &l;
    }
  }
  return found;
}

}  // namespace

bool include_allowed(std::string_view file, std::string_view included) {
  const layer* const from = layer_of(file);
  const layer* const to = layer_of(included);
  if (from == nullptr || to == nullptr) return false;
  return from == to || to->rank < from->rank;
}

bool qt_allowed(std::string_view file) {
  const layer* const from = layer_of(file);
  return from != nullptr && from->qt;
}

bool is_qt_header(std::string_view header) {
  return header.size() > 1 && header[0] == 'Q' && ((header[1] >= 'A' && header[1] <= 'Z') || header[1] == 't');
}

bool calls_file_system(std::string_view line) {
  static constexpr std::string_view filesystem_operations[] = {
      "absolute",         "canonical",       "copy",         "create_directory", "create_directories",
      "create_symlink",   "current_path",    "directory_iterator", "exists",    "file_size",
      "is_directory",     "is_regular_file", "last_write_time",    "permissions", "read_symlink",
      "recursive_directory_iterator",       "remove",       "rename",           "resize_file",
      "space",            "status",          "symlink_status",     "temp_directory_path",
      "weakly_canonical",
  };
  static constexpr std::string_view file_words[] = {"ifstream", "ofstream", "fstream", "fopen", "QFile", "QDir",
                                                    "QSaveFile", "QTemporaryFile", "QTemporaryDir"};
  const auto word_at = [line](std::size_t at, std::size_t size) {
    const auto is_name = [](char c) { return c == '_' || std::isalnum(static_cast<unsigned char>(c)) != 0; };
    return (at == 0 || !is_name(line[at - 1])) && (at + size == line.size() || !is_name(line[at + size]));
  };
  constexpr std::string_view prefix = "filesystem::";
  for (std::size_t at = line.find(prefix); at != std::string_view::npos; at = line.find(prefix, at + 1)) {
    const std::size_t name = at + prefix.size();
    for (const std::string_view operation : filesystem_operations) {
      if (line.substr(name).starts_with(operation) && word_at(name, operation.size())) return true;
    }
  }
  for (const std::string_view word : file_words) {
    for (std::size_t at = line.find(word); at != std::string_view::npos; at = line.find(word, at + 1)) {
      if (word_at(at, word.size())) return true;
    }
  }
  return false;
}
