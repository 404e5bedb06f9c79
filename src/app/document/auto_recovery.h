#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/document/cbackup_file.h"

// Opens one recovered file as a new document with that title and path name; false when the
// document could not be made or the file not read into it.
using open_recovered_document = std::function<bool(const std::filesystem::path& file, const std::string& title)>;

struct recovery_report {
  int recovered = 0;                          // documents opened
  std::vector<std::filesystem::path> kept;    // backups that could not be opened, left in place
};

// Reopens the backups that copies of the program left behind when they ended without closing
// their documents: those directly in the AutoRecovery folder and those in the folders of copies
// that no longer run (their lock is free), at most 100, in name order. Each backup that holds an
// equation opens as "Recovered Equation-1", "-2", ... and is deleted; an empty equation is deleted;
// a backup that does not parse or does not open is kept and named in one message. With discard
// (Shift held at start) every such backup is deleted and nothing opens. The running copy's own
// session is never touched.
recovery_report recover_auto_saved_equations(bool discard, const open_recovered_document& open);

// The backups a start would open: those that hold an equation with content.
std::size_t count_auto_saved_equations();
// The start's question before it recovers that many backups.
std::string recovery_question(std::size_t count);
// The start's recovery while "CheckAutoRecover2" is on: with discard (Shift held) every leftover
// backup is deleted; otherwise, when some hold an equation, the user is asked and Yes recovers
// them, No keeps them for the next start.
recovery_report recover_at_start(bool discard, const open_recovered_document& open);
