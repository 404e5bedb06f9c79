#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

// What the timed backup needs of a document; the document class implements it.
class backup_document {
 public:
  virtual ~backup_document() = default;

  // Set by every change of the equation; the timed write and the document's close clear it.
  virtual bool backup_pending() const = 0;
  virtual void clear_backup_pending() = 0;
  // The whole document in the program's own text format; false when it cannot be written.
  virtual bool write_own_text(std::string& text) const = 0;
};

// This running copy's share of the AutoRecovery folder: a folder "copy-XXXXXX" of its own, with a
// file "lock" that the copy keeps locked while it runs. Recovery takes only the backups of
// folders whose lock it can take, so it never touches the live backups of another running copy.
class backup_session {
 public:
  backup_session() = default;
  // Releases the lock; the folder goes unless it still holds backups.
  ~backup_session();
  backup_session(const backup_session&) = delete;
  backup_session& operator=(const backup_session&) = delete;

  // The folder, made and locked on first use; nullopt when there is no AutoRecovery folder or the
  // folder cannot be made and locked.
  std::optional<std::filesystem::path> folder();

  static constexpr const char* folder_prefix = "copy-";
  static constexpr const char* lock_file_name = "lock";
  static constexpr const char* backup_extension = ".qjf";

  // True when the folder holds a backup file ("*.qjf").
  static bool holds_backups(const std::filesystem::path& folder);

 private:
  std::filesystem::path folder_;
  int lock_descriptor_ = -1;
};

// The timed backup of one document: a copy of its equation, rewritten at most every 15 seconds
// while it changes, deleted when the document closes normally. Every write goes to a temporary file
// that is then renamed over the backup, so a crash never leaves a torn backup.
class cbackup_file {
 public:
  explicit cbackup_file(backup_session& session) : session_(&session) {}
  // Disarms; the file stays (the document's close deletes it first).
  ~cbackup_file() = default;
  cbackup_file(const cbackup_file&) = delete;
  cbackup_file& operator=(const cbackup_file&) = delete;

  // After New and every Open: deletes the old backup, then arms with the document while the
  // "CheckAutoRecover2" setting is on, else disarms. Always true.
  bool Rearm(backup_document* document);
  // Deletes the backup file, empties the path and disarms; false when not armed.
  bool Delete();
  // After the document was saved whole: deletes the backup file and empties the path, staying
  // armed for the next change.
  void Discard();
  // A free name "<time>-<n>.qjf" (n = 1 ... 100) in the session's folder; false, with the path
  // empty, when there is no folder or every name is taken.
  bool MakeName();
  // The timer's call: writes a changed document at most every 15 seconds. False when not armed or
  // when the text, the name or the file could not be had; a failed write is retried only after the
  // next change.
  bool Tick();

  bool armed() const { return document_ != nullptr; }
  const std::filesystem::path& path() const { return path_; }

 private:
  backup_session* session_;
  backup_document* document_ = nullptr;
  std::filesystem::path path_;
  std::chrono::system_clock::time_point last_write_{};
};

// The main frame's backup timer (every 15 seconds). The first tick after start, and the first
// after any document was closed, only arm it; every later tick backs up the active document.
class backup_timer {
 public:
  static constexpr std::chrono::milliseconds interval{15000};

  // active: the backup of the active document, null when there is none.
  void on_tick(cbackup_file* active);
  void document_closed() { armed_ = false; }

 private:
  bool armed_ = false;
};
