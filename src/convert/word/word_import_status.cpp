/*
 * Collects what one import reports: a numeric code, looked up in a fixed table of texts, and log
 * lines, which pass through one gate that drops them unless the log flag is 1. The two are
 * independent, so a code can be set while the log stays empty.
 */
#include "convert/word/word_import_status.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

// Indexed by code.
constexpr std::array<std::string_view, 19> error_texts = {
    "",
    "Memory allocate error",
    "Not compaound binary file",
    "failed to create file",
    "failed to open file",
    "File write error",
    "File read error",
    "Failed to create directory",
    "Can not unzip",
    "importing MathType equation failed",
    "XML Parser error",
    "This is not a word file",
    "Invalid output file name format",
    "Can not read this file format",
    "Complex file is not supported yet",
    "Can not find the native data",
    "No equation data in the file",
    "The file already exists",
    "Output limit reached: 4 MiB plus 32 times the size of the document",
};

// The file name after the last separator.
std::string file_name_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string CWordImportStatus::GetErrorText(int code) {
  // The sign is tested before the cast, which would turn -1 into a huge index; 19, one past the
  // table's end, gives the empty text too.
  if (code < 0 || static_cast<std::size_t>(code) >= error_texts.size()) return {};
  return std::string(error_texts[static_cast<std::size_t>(code)]);
}

std::string CWordImportStatus::GetLogText() const {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The leading newline sits inside the entry, so the joined log shows a blank line before each
// converted file.
void CWordImportStatus::AddConvertLine(const std::string& path) { Add("\n Convert: " + path); }

void CWordImportStatus::AddRenameLines(const std::string& oldPath, const std::string& newPath) {
  Add("  Rename: " + oldPath);
  // The old file is logged with its whole path, the new one by name only.
  Add("      To: " + file_name_of(newPath));
}

void CWordImportStatus::AddOutputLine(const std::string& path) { Add("      To: " + path); }

void CWordImportStatus::AddMessage(const std::string& text) { Add("      " + text); }

void CWordImportStatus::Add(std::string line) {
  if (logFlag == 1) lines.push_back(std::move(line));
}
