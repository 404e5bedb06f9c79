/*
 * Works out the user's home, config and documents folders from environment variables, the password
 * database and user-dirs.dirs. documents_folder ties these together: it finds home and config,
 * reads the file from config, has its lines unquoted and resolved against home, and falls back to
 * Documents under home. Variables are read through the function given to the constructor, so
 * another source can be put in. Nothing here creates a folder or checks that one exists.
 */
#include "platform/xdg_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/running_program.h"

namespace platform {

namespace {

constexpr std::string_view documents_key = "XDG_DOCUMENTS_DIR";
constexpr std::string_view home_variable = "$HOME";
// user-dirs.dirs is a few lines long; anything far larger is not one.
constexpr std::streamsize max_user_dirs_size = 64 * 1024;

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The text of a double-quoted shell word with its backslash escapes resolved; nullopt when the
// quotes do not close.
std::optional<std::string> read_quoted(std::string_view text) {
  if (text.empty() || text.front() != '"') return std::nullopt;
  std::string value;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') return value;
    if (c == '\\' && i + 1 < text.size()) {
      // The escaped character is taken as it stands, so \" adds a quote without ending the word,
      // and \n adds the letter n.
      value += text[++i];
      continue;
    }
    value += c;
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> resolve_user_dir(std::string_view value, const std::filesystem::path& home) {
  if (value.starts_with(home_variable)) {
    const std::string_view rest = value.substr(home_variable.size());
    // With home "/home/user", "$HOME/Docs" gives "/home/user/Docs", while "$HOMEX" is refused
    // because it names a different variable.
    if (home.empty() || (!rest.empty() && rest.front() != '/')) return std::nullopt;
    return std::filesystem::path(home.native() + std::string(rest));
  }
  if (!value.empty() && value.front() == '/') return std::filesystem::path(value);
  return std::nullopt;
}

std::string read_small_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string text(static_cast<std::size_t>(max_user_dirs_size), '\0');
  in.read(text.data(), max_user_dirs_size);
  // A file shorter than the buffer puts the stream in a failed state, but gcount still tells how
  // many bytes arrived, so the text is cut to that.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

}  // namespace

environment_reader process_environment() {
  return [](std::string_view name) -> std::optional<std::string> {
    // std::getenv needs a terminated string, which a string_view does not promise, hence the copy.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

std::optional<std::filesystem::path> documents_folder_from_user_dirs(std::string_view text,
                                                                     const std::filesystem::path& home) {
  std::optional<std::filesystem::path> found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trim_blanks(text.substr(0, end));
    // Moves past the line before the checks below, so each continue still advances the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.starts_with(documents_key)) continue;
    const std::string_view rest = trim_blanks(line.substr(documents_key.size()));
    if (rest.empty() || rest.front() != '=') continue;
    const std::optional<std::string> value = read_quoted(trim_blanks(rest.substr(1)));
    if (!value) continue;
    // A later valid line replaces an earlier one, as a second shell assignment would; one that
    // does not resolve leaves the earlier result alone.
    if (auto folder = resolve_user_dir(*value, home)) found = std::move(folder);
  }
  return found;
}

xdg_folders::xdg_folders(environment_reader environment) : environment_(std::move(environment)) {}

std::filesystem::path xdg_folders::home_folder() const {
  if (const auto home = environment_("HOME"); home && !home->empty()) return *home;
  const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
  passwd entry{};
  passwd* result = nullptr;
  // getpwuid_r returns 0 with a null result when the user has no entry, so both are tested. pw_dir
  // points into buffer, so it must be copied into a path before this function returns.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || result == nullptr ||
      result->pw_dir == nullptr) {
    return {};
  }
  return result->pw_dir;
}

std::filesystem::path xdg_folders::config_folder() const {
  // A relative value is passed over, as the XDG base directory rules ask.
  if (const auto config = environment_("XDG_CONFIG_HOME"); config && !config->empty() && config->front() == '/') {
    return *config;
  }
  const std::filesystem::path home = home_folder();
  if (home.empty()) return {};
  return home / ".config";
}

std::filesystem::path xdg_folders::documents_folder() const {
  const std::filesystem::path home = home_folder();
  const std::filesystem::path config = config_folder();
  if (!config.empty()) {
    if (auto named = documents_folder_from_user_dirs(read_small_file(config / "user-dirs.dirs"), home)) {
      return *named;
    }
  }
  if (home.empty()) return {};
  return home / "Documents";
}

std::filesystem::path xdg_folders::program_folder() const { return running_program().parent_path(); }

}  // namespace platform
