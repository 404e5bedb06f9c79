/*
 * Finds a shipped folder or file by trying the installed place first and falling back to the build
 * tree's path, which is returned unchecked.
 */
#include "app/program/shipped_files.h"

#include <system_error>

namespace {

std::filesystem::path installed(const std::filesystem::path& program, std::string_view name) {
  // "/usr/bin/velmorant" leads to "/usr/share/velmorant/" and the name.
  return program.parent_path().parent_path() / "share" / "velmorant" / name;
}

}  // namespace

std::filesystem::path shipped_folder(const std::filesystem::path& program, std::string_view name,
                                     const std::filesystem::path& built) {
  std::error_code error;
  const std::filesystem::path folder = installed(program, name);
  // With the error argument a failed lookup answers false instead of throwing, so it too selects
  // the built path.
  return std::filesystem::is_directory(folder, error) ? folder : built;
}

std::filesystem::path shipped_file(const std::filesystem::path& program, std::string_view name,
                                   const std::filesystem::path& built) {
  std::error_code error;
  const std::filesystem::path file = installed(program, name);
  return std::filesystem::is_regular_file(file, error) ? file : built;
}
