/*
 * Finds the default settings file, loads it over the built-in settings through a reader the caller
 * supplies, and words the warning for a damaged one. On each way out of the load the record holds
 * either settings the reader accepted or the built-in ones, never a mixture left by a failure. The
 * load itself shows nothing: it answers with a result, and the warning is a separate call.
 */
#include "model/owntext/ceqn_settings_file.h"

#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "platform/codepage.h"
#include "platform/services.h"
#include "platform/user_data_folders.h"

namespace {

// The whole file, or nullopt when it cannot be opened, read or held in memory.
std::optional<std::vector<char>> read_whole_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  try {
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<std::filesystem::path> default_settings_path() {
  const std::optional<std::filesystem::path> folder = platform::get_style_sets_folder();
  if (!folder) return std::nullopt;
  return *folder / default_settings_file_name;
}

settings_file_result read_settings_file(const std::filesystem::path& path, settings_reader read,
                                        ceqn_settings& into) {
  // The defaults go in before the first check, so the early returns below leave a usable record.
  load_builtin_settings(into);
  if (read == nullptr) return settings_file_result::unreadable;
  std::error_code error;
  // With an error_code the query answers false instead of throwing, so a folder, or a path that
  // cannot be queried, also counts as missing.
  if (!std::filesystem::is_regular_file(path, error)) return settings_file_result::missing;
  const std::optional<std::vector<char>> bytes = read_whole_file(path);
  if (!bytes) return settings_file_result::unreadable;
  if (!read(*bytes, into)) {
    // The reader may have changed some values before it refused the text, so the defaults are
    // loaded again.
    load_builtin_settings(into);
    return settings_file_result::corrupt;
  }
  return settings_file_result::loaded;
}

void report_corrupt_settings_file(const std::filesystem::path& path) {
  std::string text = "The default settings file \"";
  text += platform::from_utf8(path.string());
  text += "\" is damaged and was not read. The built-in settings are used.";
  platform::current_services().prompter.show(text, platform::message_buttons::ok,
                                             platform::message_icon::warning);
}
