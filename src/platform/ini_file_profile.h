#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/folders.h"
#include "platform/memory_profile.h"
#include "platform/profile.h"

namespace platform {

// The profile kept in an INI file (format in ini_text.h). The file is read once when the profile is
// made; a missing or unreadable file answers defaults. A write that changes a value rewrites the
// whole file through a temporary file and a rename, so a crash leaves either the old or the new
// file. When the file was damaged, its original bytes are first copied to "<file>.damaged" so
// nothing the user had is lost.
class ini_file_profile : public profile {
 public:
  explicit ini_file_profile(std::filesystem::path file);

  // "<config folder>/Velmorant Equation Editor/v8.ini"; empty when there is no config folder.
  static std::filesystem::path default_file(const folders& folders);

  int get_int(std::string_view section, std::string_view key, int default_value) const override;
  std::string get_string(std::string_view section, std::string_view key,
                         std::string_view default_value) const override;
  bool write_int(std::string_view section, std::string_view key, int value) override;
  bool write_string(std::string_view section, std::string_view key, std::string_view value) override;

  const std::filesystem::path& file() const { return file_; }

  // While a batch lives, writes change the values in memory only; when the last batch ends, the
  // file is rewritten once if any value changed. The settings stored together at quitting would
  // otherwise rewrite and sync the file once per value.
  class batch {
   public:
    explicit batch(ini_file_profile& profile);
    ~batch();
    batch(const batch&) = delete;
    batch& operator=(const batch&) = delete;

   private:
    ini_file_profile& profile_;
  };

 private:
  bool store(std::string_view section, std::string_view key, std::string_view value);
  void load();
  bool save();

  std::filesystem::path file_;
  memory_profile values_;
  bool keep_damaged_copy_ = false;
  // Values changed since the file was last written; a failed write leaves them so.
  bool unsaved_ = false;
  int batches_ = 0;
};

}  // namespace platform
