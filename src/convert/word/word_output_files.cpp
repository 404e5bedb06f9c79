#include "convert/word/word_output_files.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "convert/word/word_import_status.h"

namespace {

bool file_exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

}  // namespace

bool MakeFolderPath(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return true;
  std::filesystem::create_directories(path, error);
  return std::filesystem::is_directory(path, error);
}

bool RenameExistingOutput(const std::string& path, int renameFlag, CWordImportStatus& status) {
  if (!file_exists(path)) return true;
  if (renameFlag != 1) return false;
  const std::size_t slash = path.find_last_of('/');
  std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
  const std::string base = path.substr(0, dot);
  const std::string extension = path.substr(dot);
  std::string candidate = base + "_Old" + extension;
  for (int k = 1; file_exists(candidate); ++k) candidate = base + "_Old" + std::to_string(k) + extension;
  status.AddRenameLines(path, candidate);
  std::error_code error;
  std::filesystem::rename(path, candidate, error);
  return !error;
}

std::string FolderWithSeparator(const std::string& folder) {
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + '/';
}

std::string NumberedOutputPath(const std::string& folder, const std::string& prefix, int n,
                               const std::string& extension) {
  return folder + prefix + "_" + std::to_string(n) + extension;
}

bool WriteOutputFile(const std::string& path, const std::uint8_t* data, std::size_t size,
                     CWordImportStatus& status) {
  std::FILE* const file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    status.code = word_error_create_file;
    return false;
  }
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    status.code = word_error_write;
    return false;
  }
  return true;
}

bool WriteEquationFile(const std::string& folder, const std::string& prefix, int n, const std::string& content,
                       CWordImportStatus& status, std::vector<std::string>* outputs) {
  const std::string path = NumberedOutputPath(folder, prefix, n, ".tmp");
  if (!WriteOutputFile(path, reinterpret_cast<const std::uint8_t*>(content.data()), content.size(), status)) {
    return false;
  }
  if (outputs != nullptr) outputs->push_back(path);
  return true;
}
