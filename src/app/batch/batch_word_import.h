#pragma once

#include <filesystem>
#include <string>
#include <vector>

// What a batch run asks of the Word import for one .doc or .docx file: every equation is written
// as one own-text file into the output folder, named from the prefix; the pictures of the
// document go to the picture folder when asked for.
struct word_import_request {
  std::filesystem::path source;
  std::filesystem::path output_folder;
  std::filesystem::path picture_folder;
  std::string name_prefix;
  bool want_pictures = true;
  bool rename_existing = true;
  int compact_format = 1;
  bool log = false;
};

// What the import did: whether it succeeded, its error text (empty for success), its log lines
// (each ending in "\n") and every equation file it wrote, in order.
struct word_import_result {
  bool ok = false;
  std::string error_text;
  std::string log_text;
  std::vector<std::filesystem::path> equation_files;
};

// The one door from the batch run into the Word import.
word_import_result import_word_equations(const word_import_request& request);
