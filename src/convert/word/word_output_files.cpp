/*
 * Puts the import's files on disk through output_folder, which is opened anew for each operation
 * from the parent of the given path. Equation files and pictures share one write routine and
 * differ in two choices: whether the folder may be reached through a link, and whether a file
 * already there is replaced or kept aside. Failures put their reason in the log, and the write
 * routine also sets the status code.
 */
#include "convert/word/word_output_files.h"

#include <filesystem>
#include <optional>
#include <string_view>

#include "convert/word/word_import_status.h"
#include "platform/output_folder.h"

namespace {

using platform::output_folder;

// The folder a file of the import goes into. The output folder is the caller's and may be reached
// through a link; a picture folder is the import's own and never is.
struct output_place {
  std::optional<output_folder> folder;
  std::string name;
};

output_place place_of(const std::string& path, bool own_folder, CWordImportStatus& status) {
  const std::filesystem::path file(path);
  output_place place{std::nullopt, file.filename().string()};
  std::filesystem::path folder = file.parent_path();
  // A bare file name such as "eq_1.tmp" has no parent path, so the current folder stands in for
  // it.
  if (folder.empty()) folder = ".";
  std::string error;
  // The second argument is true for the caller's output folder and false for the import's own,
  // which is how the rule on links is passed on.
  place.folder = output_folder::open(folder, !own_folder, error);
  if (!place.folder) status.AddMessage(error);
  return place;
}

bool write_file(const std::string& path, std::string_view bytes, bool own_folder, output_folder::existing rule,
                CWordImportStatus& status) {
  const output_place place = place_of(path, own_folder, status);
  if (!place.folder) {
    status.code = word_error_create_file;
    return false;
  }
  const output_folder::placed placed = place.folder->write(place.name, bytes, rule);
  // Logged before the result is looked at, so a file that was moved aside appears in the log even
  // when the write then fails.
  if (!placed.kept_as.empty()) status.AddRenameLines(path, placed.kept_as);
  if (placed.ok) return true;
  status.AddMessage(placed.error);
  status.code = placed.exists ? word_error_exists : word_error_write;
  return false;
}

}  // namespace

bool MakeFolderPath(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return true;
  std::filesystem::create_directories(path, error);
  // The folder is looked at again instead of trusting the error code, so one that something else
  // created in the meantime still counts as success.
  return std::filesystem::is_directory(path, error);
}

bool RenameExistingOutput(const std::string& path, int renameFlag, CWordImportStatus& status) {
  const output_place place = place_of(path, true, status);
  if (!place.folder) return false;
  // A free name is success whatever the flag; the flag matters only once something stands there.
  // No path through this function sets status.code, so a caller that needs a code must set it.
  if (!place.folder->has(place.name)) return true;
  if (renameFlag != 1) return false;
  const output_folder::placed moved = place.folder->keep_aside(place.name);
  if (!moved.kept_as.empty()) status.AddRenameLines(path, moved.kept_as);
  if (!moved.ok) status.AddMessage(moved.error);
  return moved.ok;
}

std::string FolderWithSeparator(const std::string& folder) {
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + '/';
}

std::string NumberedOutputPath(const std::string& folder, const std::string& prefix, int n,
                               const std::string& extension) {
  // Nothing is put between folder and prefix: "out/" and "eq" with 3 and ".tmp" give
  // "out/eq_3.tmp", but "out" would give "outeq_3.tmp". Pass the folder through
  // FolderWithSeparator first.
  return folder + prefix + "_" + std::to_string(n) + extension;
}

bool WriteOutputFile(const std::string& path, const std::uint8_t* data, std::size_t size,
                     CWordImportStatus& status) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  return write_file(path, bytes, true, output_folder::existing::keep_aside, status);
}

bool WriteEquationFile(const std::string& folder, const std::string& prefix, int n, const std::string& content,
                       CWordImportStatus& status, std::vector<std::string>* outputs) {
  const std::string path = NumberedOutputPath(folder, prefix, n, ".tmp");
  if (!write_file(path, content, false, output_folder::existing::replace, status)) return false;
  if (outputs != nullptr) outputs->push_back(path);
  return true;
}
