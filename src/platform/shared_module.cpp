/*
 * Tries each folder in turn until a module loads and yields the wanted symbol, gathering one
 * reason per failed place. Success clears the gathered reasons, so a caller gets either an address
 * or a failure text, not both.
 */
#include "platform/shared_module.h"

#include <dlfcn.h>

#include <system_error>

#include "platform/running_program.h"

namespace platform {

module_entry load_module_entry(std::string_view file, std::span<const std::filesystem::path> folders,
                               const char* entry) {
  module_entry found;
  const std::filesystem::path program_folder = running_program().parent_path();
  for (const std::filesystem::path& folder : folders) {
    // Without the program's folder a relative path would be looked up from the current working
    // directory, so it is skipped.
    if (folder.is_relative() && program_folder.empty()) continue;
    const std::filesystem::path path = (folder.is_relative() ? program_folder / folder : folder) / file;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
      found.failure += path.string() + ": not found; ";
      continue;
    }
    // Never closed: the module's objects and threads' data live until the process ends.
    void* const handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      found.failure += std::string(dlerror()) + "; ";
      continue;
    }
    found.address = dlsym(handle, entry);
    if (found.address != nullptr) {
      found.failure.clear();
      return found;
    }
    found.failure += path.string() + ": no " + entry + "; ";
  }
  if (found.failure.empty()) return {nullptr, std::string(file) + ": the program's folder is unknown"};
  // Each reason ends in "; ", so the last two characters are dropped.
  found.failure.erase(found.failure.size() - 2);
  return found;
}

}  // namespace platform
