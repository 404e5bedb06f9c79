#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The per-user local socket through which a file that the desktop opens reaches a running copy of
// the program: the client sends one line "open <absolute path>\n" per file, UTF-8.

// Longest request line accepted, the line end included; a longer line is dropped whole.
inline constexpr std::size_t max_open_request_line = 4096 + 6;

// The socket's name for one user: the server listens on it with access for that user only.
std::string open_request_socket_name(unsigned user_id);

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
