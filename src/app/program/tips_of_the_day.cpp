/*
 * Shows the tips of a text file in turn and remembers in the profile where to go on. The
 * constructor loads the whole file, settles the starting offset and reads a tip; next_tip then
 * moves through the loaded bytes, and the destructor stores the offset reached. A separate
 * function puts the shipped tips file in place when the folder has none.
 */
#include "app/program/tips_of_the_day.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "app/document/saved_file.h"
#include "platform/app_settings.h"

namespace {

constexpr std::size_t max_tips_bytes = 1 << 20;
constexpr std::size_t max_line = 999;

// The file's time as the stamp "TimeStamp" keeps: local time, as ctime writes it without the
// final line break.
std::string file_stamp(const std::filesystem::path& file) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(file, error);
  if (error) return {};
  // The file clock may count from another epoch than the system clock, so the time is converted
  // before it becomes a time_t.
  const auto system = std::chrono::file_clock::to_sys(written);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return {};
  char text[64];
  const std::size_t length = std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", &local);
  return std::string(text, length);
}

bool is_tip(std::string_view line) {
  return !line.empty() && line.front() != '\t' && line.front() != ' ' && line.front() != ';' && line.front() != '\r';
}

}  // namespace

tips_of_the_day::tips_of_the_day(platform::profile& profile, const std::filesystem::path& file) : profile_(profile) {
  const auto section = platform::settings_section;
  // The stored value is inverted: 0, also the default, means show.
  show_at_start_ = profile_.get_int(section, "StartUp", 0) == 0;
  const int stored = profile_.get_int(section, "FilePos", 0);
  offset_ = stored > 0 ? static_cast<std::size_t>(stored) : 0;
  file_ = read_saved_file(file, max_tips_bytes);
  if (!file_) {
    text_ = std::string(not_found);
    return;
  }
  const std::string stamp = file_stamp(file);
  if (stamp != profile_.get_string(section, "TimeStamp", "")) {
    offset_ = 0;
    profile_.write_string(section, "TimeStamp", stamp);
  }
  // An offset equal to the size is valid: it is what remains after the last tip, and next_tip
  // wraps it to 0.
  if (offset_ > file_->size()) {
    text_ = std::string(trouble_reading);
    offset_ = 0;
    return;
  }
  next_tip();
}

tips_of_the_day::~tips_of_the_day() {
  // Without a loaded file the stored offset is left as it was.
  if (file_) profile_.write_int(platform::settings_section, "FilePos", static_cast<int>(offset_));
}

void tips_of_the_day::next_tip() {
  if (!file_) return;
  const std::string& bytes = *file_;
  std::size_t at = offset_ < bytes.size() ? offset_ : 0;
  // The end of the file wraps to its start once more; a second end means the file holds no tip.
  int ends = 0;
  // In a file of one tip, the offset after it is the file's size, so the next call starts at 0 and
  // finds the same tip again.
  while (ends < 2) {
    if (at >= bytes.size()) {
      ++ends;
      at = 0;
      continue;
    }
    std::size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    // Only the shown text is cut to 999 bytes; the position moves past the whole line, so its tail
    // never appears as a tip.
    std::string_view line(bytes.data() + at, std::min(end - at, max_line));
    at = end < bytes.size() ? end + 1 : bytes.size();
    if (!is_tip(line)) continue;
    // is_tip has refused empty lines and lines starting with '\r', so back() is valid and some
    // text remains.
    if (line.back() == '\r') line.remove_suffix(1);
    text_ = std::string(line);
    offset_ = at;
    return;
  }
  text_.clear();
}

void tips_of_the_day::close(bool show_at_start) {
  show_at_start_ = show_at_start;
  profile_.write_int(platform::settings_section, "StartUp", show_at_start ? 0 : 1);
}

bool provide_tips_file(const std::filesystem::path& shipped, const std::filesystem::path& folder) {
  const std::filesystem::path target = folder / tips_of_the_day::file_name;
  std::error_code error;
  // Anything by that name, a broken link included, or a name that cannot be looked at, is left alone.
  if (std::filesystem::symlink_status(target, error).type() != std::filesystem::file_type::not_found) return false;
  const std::optional<std::string> bytes = read_saved_file(shipped, max_tips_bytes);
  return bytes && write_saved_file(target, *bytes);
}
