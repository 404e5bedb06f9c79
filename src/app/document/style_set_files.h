#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CVelmorantDoc;

// The style sets of one folder: a set named N is the file N + ".qjs" holding an equation's
// settings document. File operations act at once; each answers whether it succeeded.
class style_set_files {
 public:
  static constexpr std::string_view extension = ".qjs";

  explicit style_set_files(std::filesystem::path folder) : folder_(std::move(folder)) {}

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path file_of(std::string_view name) const;

  // The names of the folder's ".qjs" files, sorted as the list shows them.
  std::vector<std::string> names() const;

  // Why a typed name is refused; the name is trimmed of blanks first.
  enum class name_check { ok, empty, exists, not_a_file_name };
  // `names` are the listed names; `except` is the entry being renamed, which is no duplicate.
  static name_check check_name(std::string_view typed, const std::vector<std::string>& names,
                               std::optional<std::string_view> except = std::nullopt);
  static std::string_view message_of(name_check check);

  // Whether the set has a file (a listed name may have none, as after a failed rename).
  bool exists(std::string_view name) const;
  // Writes the settings document to the set's file, creating or replacing it.
  bool write(std::string_view name, std::string_view settings_document) const;
  // Renames the old set's file (when it exists) to the new name's.
  bool rename(std::string_view from, std::string_view to) const;
  bool remove(std::string_view name) const;
  // Copies the set's file to the folder's default settings file.
  bool make_default(std::string_view name) const;
  // The set's file, nothing when it cannot be read.
  std::optional<std::string> read(std::string_view name) const;

 private:
  std::filesystem::path folder_;
};

// The document's settings as a settings document; empty when it cannot be written.
std::string settings_document_of(const CVelmorantDoc& document);
// Puts the settings of a settings document on the document's equation (a setting the text lacks
// takes its built-in value), lays the equation out again and repaints it. False, changing
// nothing, for text that does not parse.
bool apply_settings_document(CVelmorantDoc& document, std::string_view text);
