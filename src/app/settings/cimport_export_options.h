#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/folders.h"
#include "platform/import_export_values.h"
#include "platform/profile.h"

// The value block of the options record, as the converters name it.
using ImpExpOptionValues = platform::import_export_values;

// The profile section of the import/export options.
inline constexpr std::string_view import_export_section = "ImpExpOptions";

// The import/export options record: the value block every converter copies, then the file-name
// and folder settings of Save As, batch conversion and style sets. The application owns one,
// loaded at start and saved at exit.
class CImportExportOptions {
 public:
  // Defaults of both parts; the three folders default to documents_folder.
  explicit CImportExportOptions(std::string documents_folder = {});
  virtual ~CImportExportOptions() = default;
  CImportExportOptions(const CImportExportOptions&) = default;
  CImportExportOptions& operator=(const CImportExportOptions&) = default;

  // Reads all 61 keys of "ImpExpOptions", each with its default; the folders default to the
  // user's documents folder (empty when the system names none).
  void Load(const platform::profile& from, const platform::folders& folders);
  // Writes all 61 keys; false when the profile could not store one of them (every key is still tried).
  bool Save(platform::profile& to) const;

  // A copy of the value block, for an operation to work on while the options may change; also
  // what the engine reads (platform::app_state::import_export).
  ImpExpOptionValues GetValues() const { return values; }

  std::string GetDefaultPathSaveAs() const { return DefaultPathSaveAs_; }
  void SetDefaultPathSaveAs(std::string path) { DefaultPathSaveAs_ = std::move(path); }
  std::string GetDefaultPathConvert() const { return DefaultPathConvert_; }
  void SetDefaultPathConvert(std::string path) { DefaultPathConvert_ = std::move(path); }
  std::string GetDefaultPathStyleSet() const { return values.default_path_style_set; }
  void SetDefaultPathStyleSet(std::string path) { values.default_path_style_set = std::move(path); }
  std::string GetUserDefineNameFormatSaveAs() const { return UserDefineNameFormatSaveAs_; }
  void SetUserDefineNameFormatSaveAs(std::string format) { UserDefineNameFormatSaveAs_ = std::move(format); }
  std::string GetConvertFileMacroFormat() const { return ConvertFileMacroFormat_; }
  void SetConvertFileMacroFormat(std::string format) { ConvertFileMacroFormat_ = std::move(format); }

  ImpExpOptionValues values;  // with the style-set folder setting ("UseDefaultPathStyleSet", "DefaultPathStyleSet")
  int UseDafaultNameFormatSaveAs = 1;  // Save As proposes the document name (1) or the user format (0)
  int NextValueInNameSaveAs = 1;       // next value of the {#} macro of Save As
  int UseDefaultPathSaveAs = 0;        // Save As opens in DefaultPathSaveAs
  int UseDefaultPathConvert = 0;       // batch conversion writes into DefaultPathConvert
  int ConvertFileSaveAsType = 0;       // output type of batch conversion
  int ConvertFileNextNumber = 1;       // next value of the number macro of batch conversion
  int ConvertFileSaveLog = 0;          // batch conversion writes a log

  // One key of the section and the member it fills.
  struct option_key {
    std::string_view key;
    std::variant<int ImpExpOptionValues::*, short ImpExpOptionValues::*, std::string ImpExpOptionValues::*,
                 int CImportExportOptions::*, std::string CImportExportOptions::*>
        member;
  };
  // The 61 keys in the record's order.
  static std::span<const option_key> keys();

 private:
  std::string UserDefineNameFormatSaveAs_ = "{DOCNAME}";
  std::string DefaultPathSaveAs_;
  std::string DefaultPathConvert_;
  std::string ConvertFileMacroFormat_ = "{DOCNAME}";
};
