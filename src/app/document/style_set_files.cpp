/*
 * Keeps named settings documents as files in one folder and carries settings between such a
 * document and an open equation. A typed name is meant to pass check_name first, since file_of
 * turns a name into a path without testing it. Reading and writing go through the saved-file
 * helpers, while rename and remove act on the file system directly. The two free functions at the
 * end do not touch the folder: one produces the text that write stores, the other takes the text
 * that read returns.
 */
#include "app/document/style_set_files.h"

#include <algorithm>
#include <system_error>

#include "app/document/cvelmorant_doc.h"
#include "app/document/saved_file.h"
#include "app/document/text_helpers.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_settings_file.h"
#include "model/owntext/ceqn_settings_reader.h"
#include "model/tree/ceq_subtree_flags.h"

namespace {

// Style sets are small; a file beyond this is no settings document.
constexpr std::uintmax_t max_style_set_bytes = 1 << 20;

}  // namespace

std::filesystem::path style_set_files::file_of(std::string_view name) const {
  // The extension is appended rather than replaced, so "a.b" becomes "a.b.qjs" and names() gets
  // "a.b" back by cutting the last four characters.
  return folder_ / (std::string(name) + std::string(extension));
}

std::vector<std::string> style_set_files::names() const {
  std::vector<std::string> found;
  std::error_code error;
  // increment(error), not ++, which throws when the folder cannot be read further.
  for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const std::string file = it->path().filename().string();
    // A file called just ".qjs" has no name and is skipped. An error from is_regular_file skips
    // only this entry, because increment overwrites it.
    if (file.size() <= extension.size() || !it->is_regular_file(error)) continue;
    if (file.compare(file.size() - extension.size(), extension.size(), extension) != 0) continue;
    found.push_back(file.substr(0, file.size() - extension.size()));
  }
  std::sort(found.begin(), found.end(),
            [](const std::string& a, const std::string& b) { return compare_no_case(a, b) < 0; });
  return found;
}

style_set_files::name_check style_set_files::check_name(std::string_view typed, const std::vector<std::string>& names,
                                                        std::optional<std::string_view> except) {
  // Only the trimmed copy is judged, so the caller has to store the trimmed name as well.
  const std::string name = trim_blanks(typed);
  if (name.empty()) return name_check::empty;
  // The name becomes a file name in the folder: no separators, no "." or "..", no control bytes.
  if (name == "." || name == ".." ||
      std::any_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; })) {
    return name_check::not_a_file_name;
  }
  for (const std::string& listed : names) {
    if (except && listed == *except) continue;
    if (listed == name) return name_check::exists;
  }
  return name_check::ok;
}

std::string_view style_set_files::message_of(name_check check) {
  switch (check) {
    case name_check::empty:
      return "Enter a StyleSet Name";
    case name_check::exists:
      return "StyleSet name already exists. Use another name.";
    case name_check::not_a_file_name:
      return "A StyleSet name cannot hold \"/\", \"\\\" or control characters, nor be \".\" or \"..\".";
    case name_check::ok:
      break;
  }
  return {};
}

bool style_set_files::exists(std::string_view name) const {
  std::error_code error;
  return std::filesystem::exists(file_of(name), error);
}

bool style_set_files::write(std::string_view name, std::string_view settings_document) const {
  return write_saved_file(file_of(name), settings_document);
}

bool style_set_files::rename(std::string_view from, std::string_view to) const {
  std::error_code error;
  if (!std::filesystem::exists(file_of(from), error)) return true;
  // On POSIX an existing file under the new name is replaced, so a duplicate has to be ruled out
  // before this call.
  std::filesystem::rename(file_of(from), file_of(to), error);
  return !error;
}

bool style_set_files::remove(std::string_view name) const {
  std::error_code error;
  // A missing file is no error here, so removing a set without a file succeeds.
  std::filesystem::remove(file_of(name), error);
  return !error;
}

bool style_set_files::make_default(std::string_view name) const {
  const std::optional<std::string> bytes = read(name);
  return bytes && write_saved_file(folder_ / default_settings_file_name, *bytes);
}

std::optional<std::string> style_set_files::read(std::string_view name) const {
  return read_saved_file(file_of(name), max_style_set_bytes);
}

std::string settings_document_of(const CVelmorantDoc& document) {
  mystring text;
  ceqn_export_mgr writer;
  if (!writer.write_settings_document(document.editor(), text)) return {};
  return std::string(text.view());
}

bool apply_settings_document(CVelmorantDoc& document, std::string_view text) {
  ceqn_settings parsed;
  // Parsing into a separate object comes first, so a bad text returns before the document is
  // touched.
  if (!import_settings(std::span<const char>(text.data(), text.size()), parsed)) return false;
  document.editor().apply_settings(parsed);
  document.editor().mark_changed();
  // The whole tree is marked as new and not laid out before update_layout, and the caret
  // rectangles follow the finished layout.
  ceq_set_subtree_flags(document.editor().root(), flag_new | flag_changed, true);
  ceq_set_subtree_flags(document.editor().root(), flag_laid_out | flag_drawn, false);
  document.editor().update_layout(document.editor().root());
  document.editor().update_caret_rects();
  document.Refresh();
  return true;
}
