/*
 * Hands the backup files of copies that have ended back to the user. recover_auto_saved_equations
 * gathers the paths from the recovery folder and from each session folder whose lock it can take,
 * then probes and opens them one by one or, when discarding, just removes them. The locks live in
 * a vector until the function returns, so a session folder is cleaned up only after its backups
 * were dealt with. Backups that cannot be read or opened stay on disk and are named in one
 * message.
 */
#include "app/auto_recovery.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

#include "app/probe_equation_file.h"
#include "platform/message_box.h"
#include "platform/user_data_folders.h"

namespace {

// Upper limit for one run; backups beyond it are neither opened nor discarded and stay on disk.
constexpr std::size_t max_recovered_files = 100;
constexpr std::string_view recovered_title = "Recovered Equation";
constexpr std::string_view kept_message =
    "These backup copies could not be recovered and were kept:\n";

// Appends to the list without clearing it, so several folders can be gathered into one. A folder
// that cannot be opened adds nothing.
void list_backups(const std::filesystem::path& folder, std::vector<std::filesystem::path>& out) {
  std::error_code error;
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
    // Without O_CREAT a missing lock file counts as a refusal instead of being made here.
    // O_CLOEXEC keeps started programs from inheriting the descriptor, which would hold the lock
    // open.
    const int descriptor = ::open((folder / backup_session::lock_file_name).c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    // LOCK_NB makes the call fail at once when the lock is held, instead of waiting for the
    // running copy to end.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
      ::close(descriptor);
      return std::nullopt;
    }
    return orphaned_session(folder, descriptor);
  }

  // Leaves -1 in the source, so that its destructor neither removes the folder nor drops the lock;
  // a growing vector moves its elements this way.
  orphaned_session(orphaned_session&& other) noexcept
      : folder_(std::move(other.folder_)), descriptor_(std::exchange(other.descriptor_, -1)) {}
  orphaned_session& operator=(orphaned_session&&) = delete;
  ~orphaned_session() {
    if (descriptor_ < 0) return;
    std::error_code error;
    // Runs while the lock is still held, so no other copy can take the folder in between. A folder
    // with kept backups, or ones over the limit, stays.
    if (!backup_session::holds_backups(folder_)) std::filesystem::remove_all(folder_, error);  // with stray temporary files
    ::close(descriptor_);
  }

  const std::filesystem::path& folder() const { return folder_; }

 private:
  orphaned_session(std::filesystem::path folder, int descriptor) : folder_(std::move(folder)), descriptor_(descriptor) {}

  std::filesystem::path folder_;
  int descriptor_;
};

}  // namespace

recovery_report recover_auto_saved_equations(bool discard, const open_recovered_document& open) {
  recovery_report report;
  const std::optional<std::filesystem::path> recovery = platform::get_auto_recovery_folder();
  if (!recovery) return report;

  std::vector<std::filesystem::path> backups;
  list_backups(*recovery, backups);
  std::vector<orphaned_session> sessions;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(*recovery, error)) {
    std::error_code kind_error;
    if (!entry.is_directory(kind_error) || !entry.path().filename().native().starts_with(backup_session::folder_prefix)) {
      continue;
    }
    if (std::optional<orphaned_session> session = orphaned_session::take(entry.path())) {
      list_backups(session->folder(), backups);
      // Keeping the session keeps its lock until after the loop below has handled the files.
      sessions.push_back(std::move(*session));
    }
  }
  // Directory order is unspecified; sorting makes the cut at the limit and the numbering of the
  // titles repeatable.
  std::sort(backups.begin(), backups.end());
  if (backups.size() > max_recovered_files) backups.resize(max_recovered_files);

  for (const std::filesystem::path& backup : backups) {
    bool empty = true;
    bool remove = discard;
    if (!discard) {
      if (!probe_equation_file(backup, &empty)) {
        report.kept.push_back(backup);
      } else if (empty) {
        // An empty backup has nothing to show, so it goes without being opened or counted.
        remove = true;
      } else if (open(backup, std::string(recovered_title) + "-" + std::to_string(report.recovered + 1))) {
        // Counts successes only: after one recovery the next title ends in "-2", and a refused
        // file does not use up its number.
        ++report.recovered;
        remove = true;
      } else {
        report.kept.push_back(backup);
      }
    }
    // The backup goes only once the document has opened, so a refusal never costs the user the
    // copy.
    if (remove) std::filesystem::remove(backup, error);
  }
  if (!report.kept.empty()) {
    std::string message(kept_message);
    for (const std::filesystem::path& backup : report.kept) message += backup.string() + "\n";
    platform::show_message_box(message);
  }
  return report;
}
