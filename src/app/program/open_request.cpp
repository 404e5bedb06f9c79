/*
 * Builds and reads the one-line requests that carry file paths over a local socket, and names that
 * socket by user and display. Writer and parser share one test of the path, so a line made here is
 * also accepted here. The reader keeps an unfinished line between calls, so a request may arrive
 * in pieces of any size.
 */
#include "app/program/open_request.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/private_sockets.h"

namespace {

constexpr std::string_view verb = "open ";

bool is_carried(std::string_view path) {
  // The explicit length 3 keeps the NUL in the searched set; a plain literal would end before it.
  // With 5 bytes of verb and 1 of line end, the longest path is 4096 bytes.
  return !path.empty() && path.front() == '/' && path.find_first_of(std::string_view("\n\r\0", 3)) == std::string_view::npos &&
         path.size() + verb.size() + 1 <= max_open_request_line;
}

}  // namespace

std::string open_request_display_key(std::string_view x_display, std::string_view wayland_display) {
  std::string_view display = wayland_display;
  if (display.empty()) {
    display = x_display;
    // ":0.1" and ":0" are screens of one server.
    const std::size_t colon = display.rfind(':');
    const std::size_t dot = display.rfind('.');
    // Only a dot after the last colon starts a screen number: ":0.1" becomes ":0", while the dot
    // in "my.host:0" belongs to the host and stays.
    if (colon != std::string_view::npos && dot != std::string_view::npos && dot > colon) display = display.substr(0, dot);
  }
  if (display.empty()) return "none";
  std::string key(display);
  for (char& c : key) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                      c == '-' || c == '_' || c == ':';
    if (!kept) c = '_';
  }
  return key;
}

std::string open_request_socket_name(unsigned user_id, std::string_view display_key) {
  return "velmorant-" + std::to_string(user_id) + "-" + std::string(display_key);
}

std::optional<std::filesystem::path> open_request_socket_path() {
  const auto variable = [](const char* name) -> std::string_view {
    const char* const value = std::getenv(name);
    return value != nullptr ? value : "";
  };
  const unsigned user = static_cast<unsigned>(::getuid());
  std::error_code error;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  const std::optional<std::filesystem::path> folder =
      platform::private_socket_folder(variable("XDG_RUNTIME_DIR"), error ? "/tmp" : temporary, user);
  if (!folder) return std::nullopt;
  return *folder / open_request_socket_name(user, open_request_display_key(variable("DISPLAY"), variable("WAYLAND_DISPLAY")));
}

std::optional<std::string> make_open_request(std::string_view absolute_path) {
  if (!is_carried(absolute_path)) return std::nullopt;
  return std::string(verb) + std::string(absolute_path) + "\n";
}

std::optional<std::string> parse_open_request(std::string_view line) {
  if (!line.starts_with(verb)) return std::nullopt;
  const std::string_view path = line.substr(verb.size());
  if (!is_carried(path)) return std::nullopt;
  return std::string(path);
}

std::vector<std::string> open_request_reader::feed(std::string_view bytes) {
  std::vector<std::string> paths;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view part = bytes.substr(0, end);
    if (!skipping_) pending_.append(part);
    // The 1 stands for the line end, which pending_ never holds. While skipping, pending_ stays
    // empty, so one overlong line is counted once however many pieces it comes in.
    if (pending_.size() + 1 > max_open_request_line) {
      // Too long to be a request: drop it and everything up to its line end.
      if (!skipping_) ++refused_;
      skipping_ = true;
      pending_.clear();
    }
    // Without a line end the rest waits in pending_ for the next call.
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
    if (skipping_) {
      skipping_ = false;
      continue;
    }
    if (std::optional<std::string> path = parse_open_request(pending_)) {
      paths.push_back(std::move(*path));
    } else {
      ++refused_;
    }
    pending_.clear();
  }
  return paths;
}
