#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/profile.h"

// The tip of the day: the tips file "tips.txt" of the style-set folder read one tip at a time
// from the offset where the last showing stopped ("DIVevedav" "FilePos"). A line that starts with
// a tab, a blank, a line break or ";" is no tip; the end of the file wraps to its start.
class tips_of_the_day {
 public:
  static constexpr std::string_view file_name = "tips.txt";
  static constexpr std::string_view not_found = "Tips file not found in the [Velmorant User Data v7] directory.";
  static constexpr std::string_view trouble_reading = "Trouble reading the tips file";
  static constexpr std::string_view heading = "Did you know...";

  // Reads "StartUp", "FilePos" and "TimeStamp"; a tips file whose time stamp changed starts again
  // at its first tip (and the new stamp is written). The first tip is read at once.
  tips_of_the_day(platform::profile& profile, const std::filesystem::path& file);

  bool has_file() const { return file_.has_value(); }
  // The text the dialog shows: the current tip, or why there is none. A file without any tip
  // line shows nothing.
  const std::string& text() const { return text_; }
  bool show_at_start() const { return show_at_start_; }

  void next_tip();
  // "&Close": "StartUp" 0 when the box is checked, 1 when cleared.
  void close(bool show_at_start);
  // The offset of the next tip, kept for the next showing.
  ~tips_of_the_day();
  tips_of_the_day(const tips_of_the_day&) = delete;
  tips_of_the_day& operator=(const tips_of_the_day&) = delete;

  std::size_t offset() const { return offset_; }

 private:
  platform::profile& profile_;
  std::optional<std::string> file_;
  std::size_t offset_ = 0;
  std::string text_;
  bool show_at_start_ = true;
};

// Puts the program's own tips file `shipped` into `folder` (the style-set folder) as "tips.txt"
// when the folder has none, so a first start has tips to show. Whatever is there already is the
// user's and is kept. True when the copy was written.
bool provide_tips_file(const std::filesystem::path& shipped, const std::filesystem::path& folder);
