/*
 * Moves the Save As naming settings between the options and a plain struct: they are read, used to
 * propose a name, and stored again with the next value advanced. The start folder is looked up
 * independently.
 */
#include "app/document/save_name_panel.h"

#include <system_error>

#include "app/settings/cimport_export_options.h"
#include "app/document/file_name_macros.h"

save_name_settings read_save_name_settings(const CImportExportOptions& options) {
  return {options.UseDafaultNameFormatSaveAs == 1, options.GetUserDefineNameFormatSaveAs(), options.NextValueInNameSaveAs};
}

std::string proposed_save_name(const save_name_settings& settings, std::string_view document_name, const std::tm& now) {
  if (settings.use_default) return std::string(document_name);
  return build_file_name(settings.format, document_name, now, settings.next_value);
}

void store_save_name_settings(CImportExportOptions& options, const save_name_settings& settings) {
  options.UseDafaultNameFormatSaveAs = settings.use_default ? 1 : 0;
  // The stored format and next value stay untouched, so a later return to the user format resumes
  // from them.
  if (settings.use_default) return;
  options.SetUserDefineNameFormatSaveAs(settings.format);
  // With "{#3}" and 5, the value stored is 6.
  options.NextValueInNameSaveAs = next_name_value(settings.format, settings.next_value);
}

std::optional<std::filesystem::path> save_as_start_folder(const CImportExportOptions& options) {
  if (options.UseDefaultPathSaveAs != 1) return std::nullopt;
  const std::filesystem::path folder = options.GetDefaultPathSaveAs();
  std::error_code error;
  // The error code makes an unreadable path count as no folder instead of throwing.
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) return std::nullopt;
  return folder;
}
