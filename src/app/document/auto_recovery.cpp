/*
 * Finds backups left by copies that no longer run and either reopens or deletes them. The folder's
 * lock decides ownership: find_leftover_backups collects files only from copy folders whose lock
 * it could take, and hands the held locks back together with the list. Counting and recovering
 * each make their own scan, so the locks are free while the user answers the question between
 * them. When a scan's result is destroyed, each locked folder that holds no more backups is
 * removed.
 */
#include "app/document/auto_recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

#include "app/settings/application_settings.h"
#include "app/document/probe_equation_file.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "platform/user_data_folders.h"

namespace {

constexpr std::size_t max_recovered_files = 100;
constexpr std::string_view recovered_title = "Recovered Equation";
constexpr std::string_view kept_message =
    "These backup copies could not be recovered and were kept:\n";

void list_backups(const std::filesystem::path& folder, std::vector<std::filesystem::path>& out) {
  std::error_code error;
  // With the error code overload a missing or unreadable folder gives an empty loop instead of an
  // exception. The scan does not descend, so backups in copy folders need a call of their own.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::error_code kind_error;
    if (entry.is_regular_file(kind_error) && entry.path().extension() == backup_session::backup_extension) {
      out.push_back(entry.path());
    }
  }
}

// The lock of another copy's folder, held while its backups are recovered; the folder is removed
// when it is left empty.
class orphaned_session {
 public:
  // Nullopt while the copy still runs (or its lock file is not there yet). The running copy's own
  // folder is refused too: its lock is held through another open file.
  static std::optional<orphaned_session> take(const std::filesystem::path& folder) {
    // Opened without O_CREAT: a folder whose lock file is not there yet may belong to a copy that
    // is just starting, and must not be given one here.
    const int descriptor = ::open((folder / backup_session::lock_file_name).c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    // LOCK_NB makes a held lock fail at once instead of stopping the start until the other copy
    // ends.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
      ::close(descriptor);
      return std::nullopt;
    }
    return orphaned_session(folder, descriptor);
  }

  // The moved-from object gets -1, so its destructor neither closes the descriptor nor removes the
  // folder while the new owner still uses them.
  orphaned_session(orphaned_session&& other) noexcept
      : folder_(std::move(other.folder_)), descriptor_(std::exchange(other.descriptor_, -1)) {}
  orphaned_session& operator=(orphaned_session&&) = delete;
  ~orphaned_session() {
    if (descriptor_ < 0) return;
    std::error_code error;
    // Removal comes before the close, so the lock is held until the folder is gone. A folder that
    // still has a backup stays for a later start.
    if (!backup_session::holds_backups(folder_)) std::filesystem::remove_all(folder_, error);  // with stray temporary files
    ::close(descriptor_);
  }

  const std::filesystem::path& folder() const { return folder_; }

 private:
  orphaned_session(std::filesystem::path folder, int descriptor) : folder_(std::move(folder)), descriptor_(descriptor) {}

  std::filesystem::path folder_;
  int descriptor_;
};

// The backups a start may take, in name order and at most 100, with the locks of the folders of
// copies that no longer run; the running copy's own session and those of other running copies are
// left out.
struct leftover_backups {
  std::vector<std::filesystem::path> files;
  // Must live as long as the files are in use: destroying a session gives up its lock.
  std::vector<orphaned_session> sessions;
};

leftover_backups find_leftover_backups(const std::filesystem::path& recovery) {
  leftover_backups found;
  list_backups(recovery, found.files);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(recovery, error)) {
    std::error_code kind_error;
    if (!entry.is_directory(kind_error) || !entry.path().filename().native().starts_with(backup_session::folder_prefix)) {
      continue;
    }
    if (std::optional<orphaned_session> session = orphaned_session::take(entry.path())) {
      list_backups(session->folder(), found.files);
      found.sessions.push_back(std::move(*session));
    }
  }
  std::sort(found.files.begin(), found.files.end());
  // Cut after sorting, so the choice does not depend on directory order. Of 130 backups the first
  // 100 are taken; the other 30 stay on disk, and their folders with them.
  if (found.files.size() > max_recovered_files) found.files.resize(max_recovered_files);
  return found;
}

}  // namespace

std::size_t count_auto_saved_equations() {
  const std::optional<std::filesystem::path> recovery = platform::get_auto_recovery_folder();
  if (!recovery) return 0;
  std::size_t count = 0;
  // The temporary result lives until the loop ends, so the locks are held while the files are
  // probed. Its destruction also removes copy folders without backups, so counting is not purely a
  // read.
  for (const std::filesystem::path& backup : find_leftover_backups(*recovery).files) {
    bool empty = true;
    if (probe_equation_file(backup, &empty) && !empty) ++count;
  }
  return count;
}

std::string recovery_question(std::size_t count) {
  const std::string what = count == 1 ? "1 equation was" : std::to_string(count) + " equations were";
  return "Velmorant ended without saving its work: " + what +
         " backed up.\n\nRecover now? They open as \"Recovered Equation\" documents.\nNo keeps the backups "
         "for the next start.";
}

recovery_report recover_at_start(bool discard, const open_recovered_document& open) {
  // Comes before the discard test: with the setting off, even a discarding start deletes nothing.
  if (get_check_auto_recover() == 0) return {};
  if (!discard) {
    // Without an equation to offer, only the empty backups go.
    const std::size_t count = count_auto_saved_equations();
    if (count > 0 && platform::current_services().prompter.show(recovery_question(count), platform::message_buttons::yes_no,
                                                    platform::message_icon::question) != platform::message_answer::yes) {
      return {};
    }
  }
  return recover_auto_saved_equations(discard, open);
}

recovery_report recover_auto_saved_equations(bool discard, const open_recovered_document& open) {
  recovery_report report;
  const std::optional<std::filesystem::path> recovery = platform::get_auto_recovery_folder();
  if (!recovery) return report;

  // Keeps the locks until the function returns; only then are the folders that the loop emptied
  // removed.
  const leftover_backups leftovers = find_leftover_backups(*recovery);
  std::error_code error;
  for (const std::filesystem::path& backup : leftovers.files) {
    bool empty = true;
    bool remove = discard;
    if (!discard) {
      if (!probe_equation_file(backup, &empty)) {
        report.kept.push_back(backup);
      } else if (empty) {
        remove = true;
      } else if (open(backup, std::string(recovered_title) + "-" + std::to_string(report.recovered + 1))) {
        ++report.recovered;
        remove = true;
      } else {
        report.kept.push_back(backup);
      }
    }
    if (remove) std::filesystem::remove(backup, error);
  }
  if (!report.kept.empty()) {
    std::string message(kept_message);
    for (const std::filesystem::path& backup : report.kept) message += backup.string() + "\n";
    platform::show_message_box(message);
  }
  return report;
}
