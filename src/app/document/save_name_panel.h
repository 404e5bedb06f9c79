#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class CImportExportOptions;

// The Save As dialog's file-name panel: the default format proposes the document's name, the user
// format expands its macros (file_name_macros.h) with a number that counts up with every save.
struct save_name_settings {
  friend bool operator==(const save_name_settings&, const save_name_settings&) = default;
  bool use_default = true;
  std::string format;
  int next_value = 1;
};

// The panel's settings as the options keep them ("UseDafaultNameFormatSaveAs",
// "UserDefineNameFormatSaveAs", "NextValueInNameSaveAs").
save_name_settings read_save_name_settings(const CImportExportOptions& options);

// The file name the panel proposes for a document name at a local time.
std::string proposed_save_name(const save_name_settings& settings, std::string_view document_name, const std::tm& now);

// After Save: the default format is remembered alone; the user format is stored with its next
// value, one more when it holds a number macro.
void store_save_name_settings(CImportExportOptions& options, const save_name_settings& settings);

// The folder Save As opens in: "DefaultPathSaveAs" while "UseDefaultPathSaveAs" is 1 and it names
// an existing folder; none otherwise.
std::optional<std::filesystem::path> save_as_start_folder(const CImportExportOptions& options);
