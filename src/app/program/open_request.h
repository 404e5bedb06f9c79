#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The local socket of one user on one display through which a file that the desktop opens reaches
// the copy of the program running there: the client sends one line "open <absolute path>\n" per
// file, UTF-8.

// Longest request line accepted, the line end included; a longer line is dropped whole.
inline constexpr std::size_t max_open_request_line = 4096 + 6;

// The display a copy shows on, as a part of a file name: the Wayland display when there is one,
// else the X display without its screen number, "none" without either; a character that does not
// belong in a file name becomes '_'.
std::string open_request_display_key(std::string_view x_display, std::string_view wayland_display);

// The socket's file name for one user on one display: "velmorant-<uid>-<display key>".
std::string open_request_socket_name(unsigned user_id, std::string_view display_key);

// The socket's path for this process's user and display, in the user's private socket folder;
// nothing when there is no such folder.
std::optional<std::filesystem::path> open_request_socket_path();

// The request line for a path; nothing for a path the request cannot carry (relative, empty, or
// holding a line end or NUL).
std::optional<std::string> make_open_request(std::string_view absolute_path);

// The path of one request line (without its line end); nothing for anything else.
std::optional<std::string> parse_open_request(std::string_view line);

// Collects the bytes a client sends and answers the paths of its complete lines. Lines that are
// not requests and overlong lines are counted as refused and dropped.
class open_request_reader {
 public:
  std::vector<std::string> feed(std::string_view bytes);
  std::size_t refused() const { return refused_; }

 private:
  std::string pending_;
  bool skipping_ = false;  // inside an overlong line, until its end
  std::size_t refused_ = 0;
};
