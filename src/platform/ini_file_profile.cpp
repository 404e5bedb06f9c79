/*
 * Keeps settings in a memory_profile and mirrors them to one INI file. The constructor parses the
 * file into values_, and reads are answered from there without touching the disk. Both write
 * methods go through store(), which marks a real change in unsaved_ and then calls save(). While a
 * batch lives, save() puts the work off, and the end of the last batch does it.
 */
#include "platform/ini_file_profile.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "platform/file_replace.h"
#include "platform/ini_text.h"

namespace platform {

namespace {

// A settings file is a few kilobytes; a far larger one is not ours to parse.
constexpr std::uintmax_t max_profile_file_size = 4 * 1024 * 1024;

}  // namespace

ini_file_profile::ini_file_profile(std::filesystem::path file) : file_(std::move(file)) { load(); }

std::filesystem::path ini_file_profile::default_file(const folders& folders) {
  const std::filesystem::path config = folders.config_folder();
  if (config.empty()) return {};
  return config / "Velmorant Equation Editor" / "v8.ini";
}

void ini_file_profile::load() {
  if (file_.empty()) return;
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;
  const std::uintmax_t size = std::filesystem::file_size(file_, error);
  std::ifstream in(file_, std::ios::binary);
  // A failed size query, an oversized file and one that does not open all count as damaged: the
  // values stay empty, and the first save copies the file aside before replacing it.
  if (error || size > max_profile_file_size || !in) {
    keep_damaged_copy_ = true;
    return;
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  text.resize(static_cast<std::size_t>(in.gcount()));
  ini_read_result read = parse_ini_text(text);
  values_ = std::move(read.values);
  keep_damaged_copy_ = read.damaged;
}

bool ini_file_profile::save() {
  // Inside a batch this reports success although nothing is on disk yet.
  if (batches_ > 0 || !unsaved_) return true;
  if (file_.empty()) return false;
  if (keep_damaged_copy_) {
    std::error_code error;
    std::filesystem::copy_file(file_, file_.native() + ".damaged",
                               std::filesystem::copy_options::overwrite_existing, error);
    // A file that has vanished leaves nothing to keep, so only a failed copy of a file still there
    // stops the write. The flag then stays set and the next save tries the copy again.
    if (error && std::filesystem::exists(file_)) return false;
    keep_damaged_copy_ = false;
  }
  unsaved_ = !replace_file_atomically(file_, format_ini_text(values_));
  return !unsaved_;
}

int ini_file_profile::get_int(std::string_view section, std::string_view key, int default_value) const {
  return values_.get_int(section, key, default_value);
}

std::string ini_file_profile::get_string(std::string_view section, std::string_view key,
                                         std::string_view default_value) const {
  return values_.get_string(section, key, default_value);
}

bool ini_file_profile::write_int(std::string_view section, std::string_view key, int value) {
  return store(section, key, std::to_string(value));
}

bool ini_file_profile::write_string(std::string_view section, std::string_view key, std::string_view value) {
  return store(section, key, value);
}

bool ini_file_profile::store(std::string_view section, std::string_view key, std::string_view value) {
  const std::string* const stored = values_.find(section, key);
  // An equal value is not stored again, but save() still runs, so writing it retries an earlier
  // rewrite that failed.
  if (stored == nullptr || *stored != value) {
    values_.write_string(section, key, value);
    unsaved_ = true;
  }
  return save();
}

ini_file_profile::batch::batch(ini_file_profile& profile) : profile_(profile) { ++profile_.batches_; }

ini_file_profile::batch::~batch() {
  // The count drops first, or save() would still see this batch and do nothing.
  --profile_.batches_;
  profile_.save();
}

}  // namespace platform
