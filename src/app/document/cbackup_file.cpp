/*
 * Writes changed documents to backup files in a locked folder that belongs to this running copy. A
 * tick passes from backup_timer to the active document's cbackup_file, which asks the document for
 * its text and, on the first write, the session for a folder. The folder is therefore made only
 * once something needs a backup. Later writes replace the same file until Delete or Discard
 * empties the path.
 */
#include "app/document/cbackup_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <system_error>

#include "app/settings/application_settings.h"
#include "platform/file_replace.h"
#include "platform/services.h"
#include "platform/user_data_folders.h"

namespace {

constexpr auto minimum_write_interval = std::chrono::seconds(15);
constexpr int max_name_counter = 100;

std::chrono::system_clock::time_point now() { return platform::current_services().clock_source.now(); }

}  // namespace

backup_session::~backup_session() {
  if (lock_descriptor_ < 0) return;
  // Backups of documents that were never closed stay for the next start to recover.
  if (!holds_backups(folder_)) {
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  ::close(lock_descriptor_);
}

bool backup_session::holds_backups(const std::filesystem::path& folder) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::error_code kind_error;
    if (entry.is_regular_file(kind_error) && entry.path().extension() == backup_extension) return true;
  }
  return false;
}

std::optional<std::filesystem::path> backup_session::folder() {
  if (lock_descriptor_ >= 0) return folder_;
  const std::optional<std::filesystem::path> recovery = platform::get_auto_recovery_folder();
  if (!recovery) return std::nullopt;
  std::string pattern = (*recovery / (std::string(folder_prefix) + "XXXXXX")).native();
  // mkdtemp replaces the X's inside the string, so the pattern must be a writable copy and holds
  // the real folder name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  const std::filesystem::path made(pattern);
  const int descriptor = ::open((made / lock_file_name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // A folder without a held lock would look abandoned to another copy's recovery, so it is dropped
  // again; the next call tries with a new one.
  if (descriptor < 0 || ::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    if (descriptor >= 0) ::close(descriptor);
    std::error_code error;
    std::filesystem::remove_all(made, error);
    return std::nullopt;
  }
  // Both members are set only after the lock is held, so a descriptor of 0 or more means folder_
  // is valid.
  folder_ = made;
  lock_descriptor_ = descriptor;
  return folder_;
}

bool cbackup_file::Rearm(backup_document* document) {
  if (armed()) Delete();
  document_ = get_check_auto_recover() != 0 ? document : nullptr;
  return true;
}

bool cbackup_file::Delete() {
  if (!armed()) return false;
  if (!path_.empty()) {
    std::error_code error;
    std::filesystem::remove(path_, error);
    path_.clear();
  }
  document_ = nullptr;
  return true;
}

void cbackup_file::Discard() {
  if (path_.empty()) return;
  std::error_code error;
  std::filesystem::remove(path_, error);
  path_.clear();
}

bool cbackup_file::MakeName() {
  path_.clear();
  const std::optional<std::filesystem::path> folder = session_->folder();
  if (!folder) return false;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now().time_since_epoch()).count();
  for (int counter = 1; counter <= max_name_counter; ++counter) {
    const std::filesystem::path name = *folder / (std::to_string(seconds) + "-" + std::to_string(counter) + backup_session::backup_extension);
    std::error_code error;
    // A name that cannot be checked counts as taken, and the next counter is tried.
    if (!std::filesystem::exists(name, error) && !error) {
      path_ = name;
      return true;
    }
  }
  return false;
}

bool cbackup_file::Tick() {
  if (!armed()) return false;
  if (!document_->backup_pending()) return true;
  const std::chrono::system_clock::time_point time = now();
  // After a write at second 100, a tick at 110 leaves the pending flag set and one at 115 writes.
  // The initial time is the clock's epoch, so a first write does not wait.
  if (time < last_write_ + minimum_write_interval) return true;
  // Time and flag are updated before the write is tried, so a failing disk is not tried again on
  // every tick.
  last_write_ = time;
  document_->clear_backup_pending();
  std::string text;
  if (!document_->write_own_text(text)) return false;
  if (path_.empty() && !MakeName()) return false;
  return platform::replace_file_atomically(path_, text);
}

void backup_timer::on_tick(cbackup_file* active) {
  if (!armed_) {
    armed_ = true;
    return;
  }
  if (active != nullptr) active->Tick();
}
