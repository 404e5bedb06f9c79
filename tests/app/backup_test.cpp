/*
 * Checks the way of an unsaved equation from its timed backup to its recovery at the next start. A
 * backup_timer ticks a cbackup_file, which takes the text of its document and writes it into the
 * folder of a backup_session; a lock there marks the session as running. Leftovers of ended
 * sessions are then offered, opened, kept or discarded. The first tests use a fake document and
 * call the parts directly, later ones use real documents in a test host, and time passes only when
 * a test advances the clock.
 */
#include "app/document/auto_recovery.h"
#include "app/document/cbackup_file.h"
#include "app/document/probe_equation_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/document_test_host.h"
#include "app/document/file_types.h"
#include "platform/file_replace.h"
#include "platform/freetype_font_engine.h"
#include "platform/platform_doubles.h"
#include "platform/user_data_folders.h"
#include "../platform/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path fixtures = fs::path(VELMORANT_TEST_DATA) / "app" / "recovery";

// Reads in binary mode so that texts compare byte for byte. A file that can't be opened gives an
// empty string, not an error.
std::string read_file(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
}

// Lock files are counted as well as backups. The folder must exist, since the iterator throws
// otherwise.
std::vector<fs::path> files_below(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) found.push_back(entry.path());
  }
  return found;
}

// Stands for a document whose text, pending flag and success in writing a test sets by hand.
class fake_document : public backup_document {
 public:
  bool backup_pending() const override { return pending; }
  void clear_backup_pending() override { pending = false; }
  // Hands out the text even when it reports failure, so a backup has to go by the return value.
  bool write_own_text(std::string& out) const override {
    out = text;
    return writable;
  }

  void change(std::string new_text) {
    text = std::move(new_text);
    pending = true;
  }

  std::string text;
  bool pending = false;
  bool writable = true;
};

// Arms the backup with the document and writes it once with the text.
void write_once(cbackup_file& backup, fake_document& document, std::string text) {
  backup.Rearm(&document);
  document.change(std::move(text));
  // A failed ASSERT leaves just this helper; the calling test carries on.
  ASSERT_TRUE(backup.Tick());
}

class Backup : public ::testing::Test {
 protected:
  void SetUp() override {
    doubles.folders = platform::fixed_folders(temp.path() / "Documents", {}, {});
    doubles.clock.set(std::chrono::system_clock::from_time_t(1700000000));
    // Recovery is switched on here because the backup writes nothing without it.
    doubles.profile.write_int("DIVevedav", "CheckAutoRecover2", 1);
  }

  fs::path recovery_folder() const { return *platform::get_auto_recovery_folder(); }

  temporary_folder temp;
  installed_doubles doubles;
  // Declared last and so destroyed first, while the doubles and the temporary folder it works with
  // still exist.
  backup_session session;
};

// Follows one backup through its life: armed, written, held back by the time limit, written again
// to the same file, left alone while unchanged, and deleted with its document.
TEST_F(Backup, FirstTickOnlyArmsTheTimerThenAChangedDocumentIsWrittenOncePerTick) {
  fake_document document;
  cbackup_file backup(session);
  ASSERT_TRUE(backup.Rearm(&document));
  backup_timer timer;
  document.change("first");

  // The change is already pending, yet the first tick writes nothing and leaves the flag set, so
  // the change isn't lost.
  timer.on_tick(&backup);
  EXPECT_TRUE(backup.path().empty());
  EXPECT_TRUE(document.pending);

  doubles.clock.advance(15s);
  timer.on_tick(&backup);
  ASSERT_FALSE(backup.path().empty());
  EXPECT_EQ(read_file(backup.path()), "first");
  EXPECT_FALSE(document.pending);
  const fs::path path = backup.path();
  // The name is made of the clock's seconds at the first write and a running number: 1700000000
  // plus the 15 seconds advanced gives 1700000015-1.
  EXPECT_EQ(path.filename(), "1700000015-1.qjf");

  document.change("second");
  // 14 seconds are too few and one more makes the full 15; the waiting change is written then
  // without a new edit.
  doubles.clock.advance(14s);
  timer.on_tick(&backup);  // sooner than 15 seconds after the last write
  EXPECT_EQ(read_file(path), "first");
  doubles.clock.advance(1s);
  timer.on_tick(&backup);
  EXPECT_EQ(read_file(path), "second");
  // Later writes replace the first file, so a document has one backup however often it changes.
  EXPECT_EQ(backup.path(), path);

  doubles.clock.advance(60s);
  timer.on_tick(&backup);  // unchanged: nothing written
  timer.on_tick(nullptr);  // no active document
  EXPECT_EQ(files_below(recovery_folder()).size(), 2u);  // the backup and the session's lock

  // Closing a document deletes its backup and makes the timer skip its next tick.
  EXPECT_TRUE(backup.Delete());
  timer.document_closed();
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(backup.armed());
  // Deleting also disarmed the backup, so a second delete and a tick both report false.
  EXPECT_FALSE(backup.Delete());
  EXPECT_FALSE(backup.Tick());
}

TEST_F(Backup, AFailedWriteWaitsForTheNextChange) {
  fake_document document;
  cbackup_file backup(session);
  backup.Rearm(&document);
  document.change("text");
  document.writable = false;
  // The failed tick uses up the pending change, so a document that can't be written isn't tried
  // again on each tick.
  EXPECT_FALSE(backup.Tick());
  document.writable = true;
  doubles.clock.advance(20s);
  // True here means there was nothing to do, not that a file was written: the path is still empty.
  EXPECT_TRUE(backup.Tick());
  EXPECT_TRUE(backup.path().empty());
  document.change("text again");
  EXPECT_TRUE(backup.Tick());
  EXPECT_EQ(read_file(backup.path()), "text again");
}

TEST_F(Backup, SettingOffWritesNothing) {
  doubles.profile.write_int("DIVevedav", "CheckAutoRecover2", 0);
  fake_document document;
  cbackup_file backup(session);
  backup.Rearm(&document);
  document.change("text");
  // The setting is looked at when the tick comes, and finding it off also disarms a backup that
  // was armed before.
  EXPECT_FALSE(backup.Tick());
  EXPECT_FALSE(backup.armed());
  EXPECT_TRUE(backup.path().empty());
}

TEST_F(Backup, RearmDeletesTheOldBackup) {
  fake_document document;
  cbackup_file backup(session);
  write_once(backup, document, "before open");
  const fs::path old = backup.path();
  ASSERT_TRUE(fs::exists(old));
  // Arming for newly opened content must not leave the old content's backup behind, or it would be
  // offered as a lost equation after a crash.
  backup.Rearm(&document);
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(backup.armed());
}

TEST_F(Backup, NamesRunOutAfterAHundred) {
  cbackup_file backup(session);
  const fs::path folder = *session.folder();
  // Takes all hundred numbers of the current second. The clock stands still, so no other second
  // can supply a free name.
  for (int n = 1; n <= 100; ++n) std::ofstream(folder / ("1700000000-" + std::to_string(n) + ".qjf")) << "taken";
  EXPECT_FALSE(backup.MakeName());
  EXPECT_TRUE(backup.path().empty());
  // Freeing a number in the middle shows that the search goes through the numbers one by one and
  // takes a gap.
  fs::remove(folder / "1700000000-57.qjf");
  EXPECT_TRUE(backup.MakeName());
  EXPECT_EQ(backup.path().filename(), "1700000000-57.qjf");
}

// Backups are written to a temporary file and then renamed, so a kill between the two steps leaves
// the earlier backup complete. The inner block plays the crashed copy.
TEST_F(Backup, KillBetweenWriteAndRenameLeavesThePreviousBackupWhole) {
  fs::path crashed_file;
  {
    backup_session crashed_copy;
    fake_document document;
    cbackup_file backup(crashed_copy);
    write_once(backup, document, read_file(fixtures / "x.qjf"));
    crashed_file = backup.path();
    // The next write stops after its temporary file, as a kill would stop it.
    ASSERT_TRUE(platform::write_temporary_file(crashed_file, "\\CONTENT{\\B{\\C(torn"));
    EXPECT_EQ(read_file(crashed_file), read_file(fixtures / "x.qjf"));
    // The copy ends without closing its document.
  }
  ASSERT_TRUE(fs::exists(crashed_file));
  std::vector<std::string> titles;
  // The callback stands for opening the file; returning true counts it as recovered and lets the
  // backup be deleted. The text is read here, while the file still exists.
  const recovery_report report = recover_auto_saved_equations(false, [&](const fs::path& file, const std::string& title) {
    titles.push_back(title + " " + read_file(file));
    return true;
  });
  EXPECT_EQ(report.recovered, 1);
  EXPECT_EQ(titles, (std::vector<std::string>{"Recovered Equation-1 " + read_file(fixtures / "x.qjf")}));
  EXPECT_FALSE(fs::exists(crashed_file.parent_path()));  // with its stray temporary file
}

TEST_F(Backup, SessionEndingWithoutBackupsLeavesNothing) {
  {
    backup_session short_run;
    ASSERT_TRUE(short_run.folder());
  }
  // Asking for the folder creates it along with the lock, and the end of the session has to remove
  // both.
  EXPECT_TRUE(fs::is_empty(recovery_folder()));
}

// Adds ready-made leftovers and an opener that records what it is given.
class Recovery : public Backup {
 protected:
  // Creates the folders on the way. The target must not exist yet, as copy_file then throws.
  void place(const char* fixture, const fs::path& as) {
    fs::create_directories(as.parent_path());
    fs::copy_file(fixtures / fixture, as);
  }

  recovery_report recover(bool discard) {
    // Title and content are copied at once, because the file may be gone when recovery returns.
    // The result tells recovery whether the document opened.
    return recover_auto_saved_equations(discard, [this](const fs::path& file, const std::string& title) {
      opened.emplace_back(title, read_file(file));
      return open_succeeds;
    });
  }

  std::vector<std::pair<std::string, std::string>> opened;
  bool open_succeeds = true;
};

// Files directly in the recovery folder and files in a crashed copy's folder are put in one order
// by path. The empty equation sorts first but uses up no title number, so the titles still begin
// with 1.
TEST_F(Recovery, LeftoverBackupsOpenInNameOrderAndAreDeleted) {
  const fs::path folder = recovery_folder();
  place("x.qjf", folder / "1700000000-2.qjf");
  place("a_plus_b.qjf", folder / "copy-crashed" / "1700000000-1.qjf");
  std::ofstream(folder / "copy-crashed" / "lock");  // left behind, nobody holds it
  place("empty_equation.qjf", folder / "1600000000-1.qjf");

  const recovery_report report = recover(false);
  EXPECT_EQ(report.recovered, 2);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], std::pair(std::string("Recovered Equation-1"), read_file(fixtures / "x.qjf")));
  EXPECT_EQ(opened[1], std::pair(std::string("Recovered Equation-2"), read_file(fixtures / "a_plus_b.qjf")));
  EXPECT_TRUE(report.kept.empty());
  EXPECT_TRUE(files_below(folder).empty());  // the empty equation is deleted unopened
  EXPECT_FALSE(fs::exists(folder / "copy-crashed"));
  // The prompt is for files that had to be kept, so a recovery without any stays silent.
  EXPECT_TRUE(doubles.prompt.messages.empty());
}

// The other session is still alive and holds its lock, so its backup is in use and not left over.
TEST_F(Recovery, LiveBackupsOfAnotherRunningCopyAreLeftAlone) {
  backup_session other_copy;
  fake_document document;
  cbackup_file live(other_copy);
  write_once(live, document, read_file(fixtures / "x.qjf"));
  // This copy's own session is running too.
  ASSERT_TRUE(session.folder());

  EXPECT_EQ(recover(false).recovered, 0);
  // Discarding respects the lock as well, or one copy could delete the backups of another that is
  // still working.
  EXPECT_EQ(recover(true).recovered, 0);
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(read_file(live.path()), read_file(fixtures / "x.qjf"));
  EXPECT_TRUE(fs::exists(*session.folder() / "lock"));
}

TEST_F(Recovery, BackupThatDoesNotLoadIsKeptAndReported) {
  const fs::path folder = recovery_folder();
  place("torn.qjf", folder / "1700000000-1.qjf");
  place("x.qjf", folder / "1700000000-2.qjf");
  // Makes even the sound equation fail to open, so both files have to stay on disk.
  open_succeeds = false;
  const recovery_report report = recover(false);
  EXPECT_EQ(report.recovered, 0);
  ASSERT_EQ(report.kept.size(), 2u);
  EXPECT_TRUE(fs::exists(folder / "1700000000-1.qjf"));
  EXPECT_TRUE(fs::exists(folder / "1700000000-2.qjf"));
  // One message names both files; there isn't one per file.
  ASSERT_EQ(doubles.prompt.messages.size(), 1u);
  EXPECT_NE(doubles.prompt.messages[0].text.find("1700000000-1.qjf"), std::string::npos);
  EXPECT_NE(doubles.prompt.messages[0].text.find("1700000000-2.qjf"), std::string::npos);
}

TEST_F(Recovery, DiscardDeletesEveryLeftoverAndOpensNothing) {
  const fs::path folder = recovery_folder();
  place("x.qjf", folder / "1700000000-1.qjf");
  // A torn backup is deleted as well: discarding doesn't depend on whether a file can be read.
  place("torn.qjf", folder / "1700000000-2.qjf");
  const recovery_report report = recover(true);
  EXPECT_EQ(report.recovered, 0);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(files_below(folder).empty());
}

// Documents of the program with recovery on: what a crash leaves is offered at the next start and
// comes back as it was.
class RecoveredDocuments : public ::testing::Test {
 protected:
  RecoveredDocuments() {
    folders = platform::fixed_folders(temp.path() / "Documents", {}, {});
    clock.set(std::chrono::system_clock::from_time_t(1700000000));
    profile.write_int("DIVevedav", "CheckAutoRecover2", 1);
    state.settings.check_missing_font = 0;
  }

  // An edited document whose change the timer has backed up.
  CVelmorantDoc& edited(test_document_host& host, std::string_view letters) {
    CVelmorantDoc& document = *host.new_document();
    for (const char letter : letters) document.editor().type_char(letter, false);
    clock.advance(15s);
    // EXPECT is used because this function returns a value, and ASSERT works only in functions
    // returning void.
    EXPECT_TRUE(document.backup().Tick());
    EXPECT_TRUE(fs::exists(document.backup().path()));
    return document;
  }

  static std::string own_text(const CVelmorantDoc& document) {
    std::string text;
    EXPECT_TRUE(document.write_own_text(text));
    // Compares from the content mark onwards and leaves out whatever stands before it. A text
    // without the mark makes substr throw.
    return text.substr(text.find("\\CONTENT"));
  }

  recovery_report restart(test_document_host& host, bool shift_held) {
    return recover_at_start(shift_held, [&host](const fs::path& backup, const std::string& title) {
      // Each backup gets a new document of its own, and the result of OpenRecovered decides
      // whether it counts as recovered.
      return host.new_document()->OpenRecovered(backup, title);
    });
  }

  platform::memory_profile profile;
  platform::scripted_prompt prompt;
  platform::fixed_clock clock;
  platform::fixed_folders folders;
  platform::app_state state;
  platform::fixed_key_state keys;
  platform::freetype_font_engine fonts{VELMORANT_FONT_DIR};
  // Must follow the doubles it refers to: members are built in this order and destroyed in
  // reverse, so the services are taken back before the doubles go.
  platform::services_override installed{platform::services{profile, prompt, clock, folders, state, fonts, keys}};
  temporary_folder temp;
};

TEST_F(RecoveredDocuments, AnEditLeftByACrashIsOfferedAndComesBackAsItWasUntilSaved) {
  std::string before_crash;
  {
    // The copy is killed: its documents never close, the lock of its folder goes with it.
    test_document_host crashed;
    // The text is taken while the first host still lives, to be compared with the recovered
    // document after it is gone.
    before_crash = own_text(edited(crashed, "x+1"));
  }
  test_document_host restarted;
  // The answer is queued before the restart because the question is asked during it.
  prompt.answers.push_back(platform::message_answer::yes);
  const recovery_report report = restart(restarted, false);
  ASSERT_EQ(prompt.messages.size(), 1u);
  EXPECT_EQ(prompt.messages[0].text, recovery_question(1));
  EXPECT_EQ(prompt.messages[0].buttons, platform::message_buttons::yes_no);
  EXPECT_NE(prompt.messages[0].text.find("1 equation was backed up"), std::string::npos);
  EXPECT_EQ(report.recovered, 1);
  ASSERT_EQ(restarted.documents.size(), 1u);
  CVelmorantDoc& recovered = *restarted.documents.front();
  EXPECT_EQ(own_text(recovered), before_crash);
  EXPECT_EQ(recovered.GetTitle(), "Recovered Equation-1");
  EXPECT_TRUE(recovered.GetPathName().empty());  // Save asks for a name
  EXPECT_TRUE(recovered.IsModified());            // closing asks
  // The backup file must not turn up in the list of recent files, since it is deleted after
  // opening.
  EXPECT_TRUE(restarted.recent.empty());
  EXPECT_EQ(count_auto_saved_equations(), 0u);

  // The recovered document is backed up again until it is saved whole.
  clock.advance(15s);
  // Recovery leaves the document with a change to back up, so a second crash before saving
  // wouldn't lose it.
  ASSERT_TRUE(recovered.backup().Tick());
  const fs::path backup = recovered.backup().path();
  ASSERT_TRUE(fs::exists(backup));
  restarted.dialog_script.answers.push_back({(temp.path() / "kept").string(), save_qjf});
  ASSERT_TRUE(recovered.DoSave({}, true));
  // A complete save makes the backup needless and deletes it, but the document stays armed for its
  // next edit.
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_TRUE(recovered.backup().armed());
  EXPECT_FALSE(recovered.IsModified());
}

// Goes through the three ways to leave backups unopened, one after the other on the same two
// files, so each step relies on the step before having kept them.
TEST_F(RecoveredDocuments, NoKeepsTheBackupsShiftDiscardsThemAndTheSettingOffLeavesThemUnasked) {
  {
    test_document_host crashed;
    edited(crashed, "ab");
    edited(crashed, "c");
  }
  const fs::path recovery = *platform::get_auto_recovery_folder();
  ASSERT_EQ(count_auto_saved_equations(), 2u);

  profile.write_int("DIVevedav", "CheckAutoRecover2", 0);
  test_document_host restarted;
  // Shift would discard, but with the setting off nothing is asked and nothing deleted.
  EXPECT_EQ(restart(restarted, true).recovered, 0);
  EXPECT_TRUE(prompt.messages.empty());
  EXPECT_EQ(count_auto_saved_equations(), 2u);

  profile.write_int("DIVevedav", "CheckAutoRecover2", 1);
  prompt.answers.push_back(platform::message_answer::no);
  EXPECT_EQ(restart(restarted, false).recovered, 0);
  ASSERT_EQ(prompt.messages.size(), 1u);
  // The question changes its wording with the count: here the plural, with a single backup "1
  // equation was".
  EXPECT_NE(prompt.messages[0].text.find("2 equations were backed up"), std::string::npos);
  EXPECT_TRUE(restarted.documents.empty());
  EXPECT_EQ(count_auto_saved_equations(), 2u);

  EXPECT_EQ(restart(restarted, true).recovered, 0);  // Shift held: deleted unasked
  // Still the one message from the answer no, so the discarding itself asked nothing.
  EXPECT_EQ(prompt.messages.size(), 1u);
  EXPECT_TRUE(restarted.documents.empty());
  EXPECT_EQ(count_auto_saved_equations(), 0u);
  EXPECT_TRUE(files_below(recovery).empty());
}

// A text format such as AsciiMath can't bring the equation back, so such a save must not count as
// a full one: the document stays modified and its backup stays on disk. AMS-LaTeX keeps the
// equation and ends both.
TEST_F(RecoveredDocuments, SavingAsAFileThatKeepsOnlyTheTextLeavesTheDocumentChangedAndBackedUp) {
  test_document_host host;
  CVelmorantDoc& document = edited(host, "x");
  const fs::path backup = document.backup().path();
  struct row {
    const char* name;
    int type;
    bool keeps_equation;
  };
  // The order matters: the last row's save deletes the shared backup, and a text-only row after it
  // would no longer find the file.
  const row rows[] = {
      {"eq.amath", save_asciimath, false},
      {"eq.mathtxt", save_speech, false},
      {"eq.wiki", save_mediawiki, false},
      {"eq.tex", save_ams_latex, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    // Set again before each save, so the flag seen afterwards is the result of this row's save.
    document.SetModifiedFlag(true);
    host.dialog_script.answers.push_back({(temp.path() / r.name).string(), r.type});
    ASSERT_TRUE(document.DoSave({}, true));
    EXPECT_EQ(document.GetPathName().parent_path(), temp.path());
    EXPECT_TRUE(fs::exists(document.GetPathName()));
    EXPECT_EQ(document.save_type(), r.type);  // Save writes this type again
    EXPECT_EQ(document.IsModified(), !r.keeps_equation);
    EXPECT_EQ(fs::exists(backup), !r.keeps_equation);
    EXPECT_EQ(document.close_saves_as(), !r.keeps_equation);
    // The warning about the lost equation belongs to the text formats; the opening words of the
    // question, checked next, are the same for all rows.
    EXPECT_EQ(document.close_question().find("only the equation's text") != std::string::npos, !r.keeps_equation);
    EXPECT_TRUE(document.close_question().starts_with("Save changes to " + document.GetPathName().string() + "?"));
  }
}

// A file that doesn't parse also reports itself as empty, whether it is torn or not there at all,
// so the return value has to be read before the flag.
TEST(ProbeEquationFile, TellsEquationsFromEmptyAndBrokenFiles) {
  const struct {
    const char* fixture;
    bool parses;
    bool empty;
  } cases[] = {
      {"x.qjf", true, false},
      {"a_plus_b.qjf", true, false},
      {"empty_equation.qjf", true, true},
      {"torn.qjf", false, true},
      {"missing.qjf", false, true},
  };
  for (const auto& c : cases) {
    // Starts with the opposite of the expected value, so a probe that never sets the flag fails
    // the test.
    bool empty = !c.empty;
    EXPECT_EQ(probe_equation_file(fixtures / c.fixture, &empty), c.parses) << c.fixture;
    EXPECT_EQ(empty, c.empty) << c.fixture;
  }
}

}  // namespace
