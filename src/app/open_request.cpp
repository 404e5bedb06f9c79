/*
 * Builds and parses the one-line request that hands a file path to a running copy. Both directions
 * apply the same path check, so a line that is made here also parses here. The reader keeps an
 * unfinished line between calls, so a request may arrive in pieces.
 */
#include "app/open_request.h"

namespace {

constexpr std::string_view verb = "open ";

bool is_carried(std::string_view path) {
  // The explicit length 3 keeps the NUL in the search set. The longest path is 4102 - 5 - 1 = 4096
  // bytes.
  return !path.empty() && path.front() == '/' && path.find_first_of(std::string_view("\n\r\0", 3)) == std::string_view::npos &&
         path.size() + verb.size() + 1 <= max_open_request_line;
}

}  // namespace

std::string open_request_socket_name(unsigned user_id) { return "velmorant-" + std::to_string(user_id); }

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
    if (pending_.size() + 1 > max_open_request_line) {
      // Too long to be a request: drop it and everything up to its line end.
      if (!skipping_) ++refused_;
      skipping_ = true;
      pending_.clear();
    }
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
    // The overlong line ends here and was already counted, so it is not parsed; reading resumes
    // with the next line.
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
