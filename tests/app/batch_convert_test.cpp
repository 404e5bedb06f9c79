/*
 * Checks CBatchConvert from outside: the names it makes, the files it leaves behind, its error
 * codes and its log. A test usually takes settings from settings_for, changes the fields it is
 * about, builds a run from them, converts one or more inputs and then compares folder listings,
 * file bytes and log text. The first three tests only work out names and extensions; the rest
 * convert files from the fixture folder, or from inputs written on the spot. BatchFiles adds an
 * input and an output folder under the temporary path, and BatchPictures and BatchStyleSets build
 * on it. Settings must be complete before the run is constructed, since the run is made from them
 * and opens its log at that point.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "app/settings/application_settings.h"
#include "app/batch_test_support.h"
#include "core/equation_data_codec.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/own_text_blob.h"
#include "pictures/eps/cepsf_fontname.h"
#include "pictures/eps/eps_export_context.h"
#include "pictures/equation_data/picture_data_metafile.h"
#include "pictures/pdf/pdf_export.h"
#include "pictures/pdf/pdf_fonts.h"
#include "pictures/raster/image_export.h"
#include "pictures/raster/image_render.h"
#include "pictures/svg/svg_export.h"
#include "pictures/svg/svg_writer.h"
#include "pictures/metafile_test_support.h"

namespace {

namespace fs = std::filesystem;

// The fixture folder, used for reading only. Tests that need a fixture under another name or with
// changed text put their own file in the temporary folder instead.
const fs::path inputs = fs::path(VELMORANT_TEST_DATA) / "app" / "batch" / "inputs";

// Lists all entries directly inside the folder, links and pipes included, without following them.
// A directory iterator gives no fixed order, so the names are sorted to let tests compare them
// with a literal list. Such a full comparison also shows a leftover temporary file or an unwanted
// copy. A folder that does not exist makes the iterator throw.
std::vector<std::string> file_names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// 5 March 2026, 07:08:09 UTC.
constexpr std::chrono::seconds march_fifth{1772694489};

// Expands templates directly, with no file converted, and checks where the counter stands
// afterwards. The clock is set by the test, so the date and time macros have one right answer.
TEST_F(BatchTest, NameMacrosAndTheCounter) {
  clock.set(std::chrono::system_clock::time_point(march_fifth));
  struct row {
    const char* name_template;
    int counter;
    std::vector<std::string> documents;
    std::vector<std::string> names;
    int counter_after;
  };
  // The counter moves once per name, not once per macro: "{#}{#}" from 4 gives "44" and leaves 5.
  // A name without a valid number macro leaves it alone. The digit in a macro is a minimum width
  // filled with zeros, so 7 under "{#3}" becomes "007", while "{M}" gives "3" and "{M2}" gives
  // "03" for March.
  const row rows[] = {
      {"{DOCNAME}-{#3}", 7, {"a", "b"}, {"a-007", "b-008"}, 9},
      {"{#}{#}", 4, {"x"}, {"44"}, 5},
      // "{#1" followed by "0" is no number macro and ends the numbering for the rest of the name.
      {"x{#10}y{#2}", 3, {"x"}, {"x{#10}y{#2}"}, 3},
      {"{Y2}{M2}{D2}", 1, {"d"}, {"260305"}, 1},
      {"{Y}{M}{D}-{H}{m}{S}", 1, {"d"}, {"202635-789"}, 1},
      {"{H2}{m2}{S2}", 1, {"d"}, {"070809"}, 1},
      // The document name is inserted as it stands, never searched for macros.
      {"{DOCNAME}", 1, {"50%{DOCNAME}{#}"}, {"50%{DOCNAME}{#}"}, 1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name_template);
    batch_settings settings = settings_for(batch_qjf, temp.path());
    settings.naming_mode = 1;
    settings.name_template = r.name_template;
    settings.counter = r.counter;
    CBatchConvert run(settings);
    // The documents of a row go through the same run in order, because the counter lives in the
    // run: the first row gives "a-007", then "b-008", and ends at 9.
    for (std::size_t i = 0; i < r.documents.size(); ++i) EXPECT_EQ(run.ExpandNameMacros(r.documents[i]), r.names[i]);
    EXPECT_EQ(run.counter(), r.counter_after);
  }
}

// Covers the choice of extension and base name without writing anything. The paths under "/in"
// need not exist, since only the name is worked out.
TEST_F(BatchTest, OutputNamesByTargetNamingModeAndWordEquations) {
  struct row {
    int target;
    int naming_mode;
    int word_block;  // MathMLImpUseMathBlockForMSWord
    int html_header;
    std::string input;
    bool word_equation;
    const char* output;  // after the output folder; "" for none
  };
  // MathML gets ".html" only when the header setting is 1 and the math block setting is 0; either
  // change alone gives ".xml". Keeping the same format keeps the input's extension as written,
  // "EQ.TEX" included, except for an equation from a Word file, whose ".tmp" becomes ".qjf". The
  // last row has a base name of 256 characters, too long for a file name, and gets an empty
  // result.
  const row rows[] = {
      {batch_same_format, 0, 0, 1, "/in/EQ.TEX", false, "EQ.TEX"},
      {batch_same_format, 0, 0, 1, "/in/eq_1.tmp", true, "eq_1.qjf"},
      {batch_mathml, 0, 0, 1, "/in/a.qjf", false, "a.html"},
      {batch_mathml, 0, 1, 1, "/in/a.qjf", false, "a.xml"},
      {batch_mathml, 0, 0, 0, "/in/a.qjf", false, "a.xml"},
      {batch_jpeg, 0, 0, 1, "/in/a.png", false, "a.jpg"},
      {batch_asciimath, 0, 0, 1, "/in/a.tex", false, "a.txt"},
      {batch_png, 1, 0, 1, "/in/a.qjf", false, "N-1.png"},
      // A Word file's equations are named by the import: the template is not applied again.
      {batch_png, 1, 0, 1, "/in/Paper_2.tmp", true, "Paper_2.png"},
      {batch_png, 0, 0, 1, "/in/noextension", false, "noextension.png"},
      {batch_png, 0, 0, 1, "/in/" + std::string(256, 'n') + ".qjf", false, ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.input);
    // Both application settings are written for each row, so that no row depends on what the one
    // before it left in the shared state.
    state.import_export.mathml_imp_use_math_block_for_ms_word = r.word_block;
    state.import_export.mathml_exp_html_header = r.html_header;
    batch_settings settings = settings_for(r.target, temp.path());
    settings.naming_mode = r.naming_mode;
    settings.name_template = "N-{#}";
    CBatchConvert run(settings);
    // The empty case is kept apart because joining a path with "" would give the folder with a
    // trailing separator, not an empty string.
    const std::string expected = *r.output == '\0' ? "" : (temp.path() / r.output).string();
    EXPECT_EQ(run.MakeOutputName(r.input, r.word_equation), expected);
  }
}

// The extension comes back in lower case, and an empty string means the input is not accepted.
// Only the last extension of the last path component counts: "folder.tex/file" has none, and
// "archive.tex.gz" ends in one that is not accepted.
TEST_F(BatchTest, AcceptedInputExtensions) {
  struct row {
    const char* path;
    const char* extension;
  };
  const row rows[] = {
      {"/in/A.QJF", ".qjf"},       {"/in/clip.qjc", ".qjc"},    {"/in/p.JPEG", ".jpeg"},
      {"/in/page.htm", ".htm"},    {"/in/s.mathtxt", ".mathtxt"}, {"/in/w.Docx", ".docx"},
      {"/in/picture.eps", ""},     {"/in/noextension", ""},     {"/in/folder.tex/file", ""},
      {"/in/archive.tex.gz", ""},
  };
  for (const row& r : rows) EXPECT_EQ(CBatchConvert::GetInputExtension(r.path), r.extension) << r.path;
}

// Gives a test separate input and output folders, so that a listing of the output folder holds
// only what the test or the run put there.
class BatchFiles : public BatchTest {
 protected:
  // The two path members are declared further down but are initialised before this body runs, and
  // the base class with its temporary folder comes before both. The folders can therefore be
  // created here.
  BatchFiles() {
    fs::create_directories(in);
    fs::create_directories(out);
  }

  // A copy of a fixture in the input folder under another name.
  fs::path input(const char* fixture, const char* name) {
    // Copying without options fails if the target exists, so a test must use a given name only
    // once.
    fs::copy_file(inputs / fixture, in / name);
    return in / name;
  }
  fs::path input_text(const char* name, std::string_view text) {
    write_bytes(in / name, text);
    return in / name;
  }

  const fs::path in = temp.path() / "in";
  const fs::path out = temp.path() / "out";
};

// Two ways to the same refusal: naming mode 0 with the rename flag off, and naming mode 1 although
// the flag is on. In both the old bytes stay, no "_Old" copy appears and the log gives the reason.
TEST_F(BatchFiles, AnExistingOutputIsRefusedWithoutTheRenameFlagAndInNamingModeOne) {
  struct row {
    int naming_mode;
    int rename_flag;
  };
  for (const row r : {row{0, 0}, row{1, 1}}) {
    SCOPED_TRACE(r.naming_mode);
    // Written again on each pass, so the second case starts from the same old file whatever the
    // first one did.
    write_bytes(out / "own.tex", "old");
    batch_settings settings = settings_for(batch_latex, out);
    settings.naming_mode = r.naming_mode;
    settings.rename_flag = r.rename_flag;
    CBatchConvert run(settings);
    EXPECT_FALSE(run.ConvertFile(inputs / "own.qjf"));
    EXPECT_EQ(run.error_code(), batch_file_exists);
    EXPECT_EQ(read_bytes(out / "own.tex"), "old");
    EXPECT_EQ(file_names(out), std::vector<std::string>{"own.tex"});
    EXPECT_NE(run.log_text().find("  Error:File already exist\r\n"), std::string::npos);
  }
}

// "Result_Old.tex" is already taken, so the copy must go to "Result_Old1.tex" and the older file
// must keep its bytes. The settings are used as settings_for gives them, which means that renaming
// is on there by default.
TEST_F(BatchFiles, TheOldOutputIsCopiedToTheNextFreeOldName) {
  const fs::path result = input("own.qjf", "Result.qjf");
  write_bytes(out / "Result.tex", "old");
  write_bytes(out / "Result_Old.tex", "older");
  ::chmod((out / "Result.tex").c_str(), 0640);
  CBatchConvert run(settings_for(batch_latex, out));
  EXPECT_TRUE(run.ConvertFile(result));
  EXPECT_EQ(file_names(out), (std::vector<std::string>{"Result.tex", "Result_Old.tex", "Result_Old1.tex"}));
  EXPECT_EQ(read_bytes(out / "Result_Old1.tex"), "old");
  EXPECT_EQ(read_bytes(out / "Result_Old.tex"), "older");
  EXPECT_TRUE(read_bytes(out / "Result.tex").starts_with("\\documentclass"));
  struct stat copy {};
  ASSERT_EQ(::stat((out / "Result_Old1.tex").c_str(), &copy), 0);
  // The mask drops the file type bits that stat puts in the same field. The copy must have the old
  // output's permissions, not those a new file would get.
  EXPECT_EQ(copy.st_mode & 0777, 0640u);
  const std::string lines =
      "  Rename: " + (out / "Result.tex").string() + "\r\n      To: Result_Old1.tex\r\n";
  EXPECT_NE(run.log_text().find(lines), std::string::npos) << run.log_text();
}

// The copy is made before the conversion is known to succeed, so a failure leaves both "own.png"
// and "own_Old.png" with the old bytes. The exact listing shows that no partly written file stays
// behind.
TEST_F(BatchFiles, AFailingInputLeavesTheOldOutputAndItsCopyWholeAndNoTemporaryFile) {
  const fs::path damaged = input("damaged.qjf", "own.qjf");
  write_bytes(out / "own.png", "old picture");
  CBatchConvert run(settings_for(batch_png, out));
  EXPECT_FALSE(run.ConvertFile(damaged));
  EXPECT_EQ(run.error_code(), batch_convert_error);
  EXPECT_EQ(file_names(out), (std::vector<std::string>{"own.png", "own_Old.png"}));
  EXPECT_EQ(read_bytes(out / "own.png"), "old picture");
  EXPECT_EQ(read_bytes(out / "own_Old.png"), "old picture");
}

TEST_F(BatchFiles, AnInputThatCannotBeReadIsAReadErrorWithTheAccessMessage) {
  // A folder with an accepted extension passes the check of the name and fails only when it is
  // read, whatever rights the user running the test has.
  fs::create_directory(in / "folder.qjf");
  CBatchConvert run(settings_for(batch_latex, out));
  EXPECT_FALSE(run.ConvertFile(in / "folder.qjf"));
  EXPECT_EQ(run.GetErrorText(), "File read error");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_TRUE(messages()[0].starts_with("Could not access the file."));
  EXPECT_TRUE(file_names(out).empty());
}

// Separates a failing output from a failing input: the user sees the same access message, while
// the error text and the log tell the two apart.
TEST_F(BatchFiles, AnOutputThatCannotBeWrittenIsAWriteErrorWithTheAccessMessage) {
  // The output folder's name is taken by a file.
  write_bytes(temp.path() / "taken", "");
  batch_settings settings = settings_for(batch_latex, out);
  settings.output_folder = temp.path() / "taken";
  CBatchConvert run(settings);
  EXPECT_FALSE(run.ConvertFile(inputs / "own.qjf"));
  EXPECT_EQ(run.GetErrorText(), "File write error");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_TRUE(messages()[0].starts_with("Could not access the file."));
  // The log says why.
  EXPECT_NE(run.log_text().find("  Error:File write error: cannot open the folder " + (temp.path() / "taken/").string() +
                                ": " + std::strerror(ENOTDIR) + "\r\n"),
            std::string::npos)
      << run.log_text();
}

// Whatever stands in the output folder under an output's name and is no regular file is neither
// followed, read, written nor moved: the file fails and its line says what stood there. Nothing
// outside the folder is read or changes, and a pipe does not hang the run.
TEST_F(BatchFiles, LinksPipesAndDevicesInTheOutputFolderAreLeftAlone) {
  const fs::path outside = temp.path() / "outside";
  fs::create_directories(outside);
  write_bytes(outside / "victim.tex", "outside");
  write_bytes(out / "real.tex", "inside");
  fs::create_symlink(outside / "victim.tex", out / "outside.tex");
  fs::create_symlink(outside / "created.tex", out / "dangling.tex");
  fs::create_symlink("real.tex", out / "inside.tex");
  fs::create_symlink("/dev/full", out / "full.tex");
  fs::create_symlink("/dev/zero", out / "zero.tex");
  ASSERT_EQ(::mkfifo((out / "pipe.tex").c_str(), 0600), 0);
  struct row {
    const char* name;
    const char* kind;
  };
  const row rows[] = {{"outside", "a symbolic link"}, {"dangling", "a symbolic link"}, {"inside", "a symbolic link"},
                      {"full", "a symbolic link"},    {"zero", "a symbolic link"},     {"pipe", "a pipe"}};
  std::vector<fs::path> files;
  for (const row& r : rows) files.push_back(input("own.qjf", (std::string(r.name) + ".qjf").c_str()));
  // Taken after the links and the pipe are in place and before the first run, so the comparison at
  // the end covers both passes.
  const std::vector<std::string> before = file_names(out);
  for (const int rename_flag : {1, 0}) {
    SCOPED_TRACE(rename_flag);
    batch_settings settings = settings_for(batch_latex, out);
    settings.rename_flag = rename_flag;
    CBatchConvert run(settings);
    run.ConvertFiles(files);
    EXPECT_EQ(run.files_converted(), 0);
    for (const row& r : rows) {
      const std::string reason =
          ": " + (out / (std::string(r.name) + ".tex")).string() + ": not a regular file (" + r.kind + "), left as it is";
      // Without the rename flag the name is refused before anything looks at what has it.
      const std::string line = "  Error:File already exist" + (rename_flag == 1 ? reason : std::string()) + "\r\n";
      EXPECT_NE(run.log_text().find(line), std::string::npos) << r.name << run.log_text();
    }
  }
  EXPECT_EQ(file_names(out), before);
  EXPECT_EQ(file_names(outside), std::vector<std::string>{"victim.tex"});
  EXPECT_EQ(read_bytes(outside / "victim.tex"), "outside");
  EXPECT_EQ(read_bytes(out / "real.tex"), "inside");
}

// An old output too large to copy aside is moved aside unread.
TEST_F(BatchFiles, ALargeOldOutputIsMovedAsideUnread) {
  const fs::path large = out / "own.tex";
  write_bytes(large, "");
  // One byte more than 64 MiB, that is 67108865 bytes. Growing an empty file to this size saves
  // the test from writing that many bytes itself.
  constexpr std::uintmax_t size = (64u << 20) + 1;
  fs::resize_file(large, size);
  CBatchConvert run(settings_for(batch_latex, out));
  EXPECT_TRUE(run.ConvertFile(inputs / "own.qjf"));
  EXPECT_EQ(file_names(out), (std::vector<std::string>{"own.tex", "own_Old.tex"}));
  EXPECT_EQ(fs::file_size(out / "own_Old.tex"), size);
  EXPECT_TRUE(read_bytes(large).starts_with("\\documentclass"));
}

// All cores convert, and the run is the one input after the other would have made: the same
// names (the template's counter included), outputs, "_Old" copies and log.
TEST_F(BatchFiles, ARunOnAllCoresIsTheRunOneFileAfterTheOther) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(inputs)) files.push_back(entry.path());
  // Sorted because directory order is not fixed, and the order decides which number an input gets
  // and which output is the later one of two with the same name.
  std::sort(files.begin(), files.end());
  // "own.qjf" and "euler.amath" come a second time on purpose. In naming mode 0 their outputs meet
  // the ones already made and must be moved to "_Old" names in the same order on all cores; in
  // mode 1 the counter keeps the names apart. The Word file between them adds an input with
  // several outputs.
  files.push_back(inputs / "own.qjf");
  files.push_back(fs::path(VELMORANT_TEST_DATA) / "word" / "pandoc_math.docx");
  files.push_back(inputs / "euler.amath");
  struct row {
    int target;
    int naming_mode;
  };
  for (const row r : {row{batch_png, 0}, row{batch_mathml, 1}, row{batch_same_format, 0}, row{batch_pdf, 0}}) {
    SCOPED_TRACE(r.target);
    std::vector<std::string> logs;
    std::vector<std::vector<std::string>> names;
    std::vector<std::string> contents;
    for (const bool all_cores : {false, true}) {
      // Each run gets a folder of its own, for example one ending in "-one" and one in "-all". In
      // a shared folder the second run would meet the outputs of the first and log renames that
      // the first did not have.
      const fs::path folder = out / (std::to_string(r.target) + (all_cores ? "-all" : "-one"));
      batch_settings settings = settings_for(r.target, folder);
      settings.naming_mode = r.naming_mode;
      settings.name_template = "{DOCNAME}-{#2}";
      settings.image_flag = 0;
      CBatchConvert run(settings);
      if (all_cores) {
        run.ConvertFiles(files);
      } else {
        for (const fs::path& file : files) run.ConvertFile(file);
      }
      run.EndRun();
      EXPECT_TRUE(run.run_error().empty()) << run.run_error();
      // Guards the comparisons below: two runs that both failed on nearly everything would also be
      // equal.
      EXPECT_GT(run.files_converted(), 10);
      logs.push_back(run.log_text());
      names.push_back(file_names(folder));
      std::string all;
      for (const std::string& name : names.back()) all += name + ":" + read_bytes(folder / name) + "\n";
      contents.push_back(all);
      const std::string from = folder.string();
      // The log holds full output paths, which differ between the two runs only by the folder.
      // Replacing the folder with "OUT" makes the logs comparable. The search can go on from the
      // same place, since the replacement does not contain the folder's path.
      for (std::size_t at = logs.back().find(from); at != std::string::npos; at = logs.back().find(from, at)) {
        logs.back().replace(at, from.size(), "OUT");
      }
    }
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_EQ(names[0], names[1]);
    // Compared inside EXPECT_TRUE so that a difference does not print whole binary files, as
    // EXPECT_EQ would.
    EXPECT_TRUE(contents[0] == contents[1]);
  }
}

// "/dev/full" can be opened, but writes to it fail with ENOSPC. The conversion itself still
// succeeds, and the failure is read from run_error after EndRun, not from ConvertFile.
TEST_F(BatchFiles, ALogThatCannotBeWrittenIsTheRunsError) {
  batch_settings settings = settings_for(batch_asciimath, out);
  settings.log_path = "/dev/full";
  CBatchConvert run(settings);
  EXPECT_TRUE(run.ConvertFile(inputs / "euler.amath"));
  run.EndRun();
  EXPECT_EQ(run.run_error(), std::string("cannot write the log /dev/full: ") + std::strerror(ENOSPC));
}

TEST_F(BatchFiles, AFileNamedForOneFormatIsReadOnlyByThatFormatsReader) {
  // "{x" is no LaTeX but is AsciiMath: under ".tex" it fails, under ".txt" it converts.
  const fs::path tex = input_text("brace.tex", "{x");
  const fs::path txt = input_text("brace.txt", "{x");
  CBatchConvert run(settings_for(batch_same_format, out));
  EXPECT_FALSE(run.ConvertFile(tex));
  EXPECT_EQ(run.error_code(), batch_convert_error);
  EXPECT_TRUE(run.ConvertFile(txt));
  // The kind belongs to the input converted last, here "brace.txt", which is why it is read only
  // after the second call.
  EXPECT_EQ(run.input_kind(), batch_asciimath);
  EXPECT_EQ(file_names(out), std::vector<std::string>{"brace.txt"});
  EXPECT_EQ(run.files_tried(), 2);
  EXPECT_EQ(run.files_converted(), 1);
}

// The input is four bytes followed by the plain text of "own.qjf". The output must equal that text
// byte for byte, so the four bytes are not written back although the ".qjc" extension stays.
TEST_F(BatchFiles, AClipKeepsItsExtensionAndLosesItsHead) {
  const std::string own = read_bytes(inputs / "own.qjf");
  const fs::path clip = input_text("clip.qjc", "\x01\x02\x03\x04" + own);
  CBatchConvert run(settings_for(batch_same_format, out));
  EXPECT_TRUE(run.ConvertFile(clip));
  EXPECT_EQ(read_bytes(out / "clip.qjc"), own);
}

TEST_F(BatchFiles, AWmfOutputIsAPlaceableWindowsMetafileThatCarriesTheEquation) {
  CBatchConvert run(settings_for(batch_wmf, out));
  ASSERT_TRUE(run.ConvertFile(inputs / "own.qjf"));
  const std::string bytes = read_bytes(out / "own.wmf");
  // A placeable metafile starts with a header of 22 bytes, the first four being its key 0x9AC6CDD7
  // with the low byte first. The size is asserted before the bytes are looked at.
  ASSERT_GE(bytes.size(), 22u);
  EXPECT_EQ(bytes.substr(0, 4), "\xD7\xCD\xC6\x9A");
  EXPECT_TRUE(drawn_without_bitmaps(wmf_records_of(bytes), false));
  const std::optional<enhanced_metafile> metafile = load_metafile(out / "own.wmf");
  ASSERT_TRUE(metafile.has_value());
  emf_comment_context found;
  // The scan goes through the metafile's records and collects the comment data into the context;
  // the block found there must start with the program's name.
  enum_enh_metafile(*metafile, emf_comment_scan, &found);
  EXPECT_TRUE(std::string(found.block.begin(), found.block.end()).starts_with("Velmorant"));
}

// The pictures as the writers make them from the document laid out at the editor's rate, with a
// font catalogue of their own: what a run must still write, although it lays each document out
// once at its picture's rate and keeps its fonts from file to file.
class BatchPictures : public BatchFiles {
 protected:
  // Turns the document into its own text, packs that and encodes it into the data that the SVG and
  // PNG writers embed. If a step fails, the data stays empty. Fatal assertions cannot be used in a
  // constructor, so the test checks the document and the data before it calls a writer.
  BatchPictures() : document(load_document_text(read_bytes(inputs / "own.qjf"))) {
    mystring text;
    if (document != nullptr && ceqn_export_mgr().write_document(*document, text)) {
      int size = 0;
      const std::unique_ptr<blob_holder_t> blob = pack_own_text(text.view(), &size);
      if (blob != nullptr) {
        data = encode_equation_data(
            std::string_view(reinterpret_cast<const char*>(blob->buffer.data()), static_cast<std::size_t>(size)));
      }
    }
  }

  std::string svg() {
    svg_options options = current_svg_options();
    options.outline_folder = fs::path(VELMORANT_FONT_DIR) / "svg";
    std::string picture;
    EXPECT_TRUE(svg_export(*document, options, data, picture));
    return picture;
  }
  // Draws at the editor's export rate and embeds the equation data. The writer works on a file, so
  // the picture goes to the temporary folder, outside the output folder, and is read back from
  // there.
  std::string png() {
    CDibImage image;
    std::string error;
    EXPECT_TRUE(draw_equation_image(*document, fonts, static_cast<std::uint32_t>(get_export_rate()), image, error));
    EXPECT_TRUE(png_export(temp.path() / "expected.png", image, data, png_background::transparent));
    return read_bytes(temp.path() / "expected.png");
  }
  // Uses a new font catalogue for each call, so nothing kept by a run can influence the expected
  // bytes. Unlike the other two writers, this one is not given the equation data.
  std::string pdf() {
    cepsf_fontname catalogue({VELMORANT_FONT_DIR, "/usr/share/fonts"});
    pdf_font_catalogue pdf_fonts(catalogue, VELMORANT_FONT_DIR);
    std::string picture;
    std::string error;
    EXPECT_TRUE(pdf_export(*document, current_eps_options(), pdf_fonts, picture, error)) << error;
    return picture;
  }

  std::unique_ptr<ceqn_editor> document;
  std::string data;
};

TEST_F(BatchPictures, EveryPictureOfARunIsTheOneTheWritersMakeFromTheDocument) {
  // These two checks must come before the table, whose initialisers already call the writers and
  // dereference the document.
  ASSERT_NE(document, nullptr);
  ASSERT_FALSE(data.empty());
  struct row {
    int kind;
    const char* extension;
    std::string expected;
  };
  const row rows[] = {{batch_svg, ".svg", svg()}, {batch_png, ".png", png()}, {batch_pdf, ".pdf", pdf()}};
  const fs::path first = input("own.qjf", "first.qjf");
  const fs::path second = input("own.qjf", "second.qjf");
  for (const row& r : rows) {
    SCOPED_TRACE(r.extension);
    // Adding 1 skips the dot, so ".svg" gives the folder "svg".
    const fs::path folder = out / (r.extension + 1);
    CBatchConvert run(settings_for(r.kind, folder));
    ASSERT_TRUE(run.ConvertFile(first));
    // The second file has the same content but meets a run that has already converted one. Its
    // picture must still have the same bytes, so what the run keeps between files may not show in
    // the output.
    ASSERT_TRUE(run.ConvertFile(second));
    EXPECT_TRUE(read_bytes(folder / (std::string("first") + r.extension)) == r.expected);
    EXPECT_TRUE(read_bytes(folder / (std::string("second") + r.extension)) == r.expected);
  }
}

// The fixture holds six equations, and the outputs are numbered from 1 after the Word file's name.
// The counts are of input files: one tried and one converted, not six.
TEST_F(BatchFiles, AWordFileGivesOneOutputPerEquationAndCountsOnce) {
  const fs::path word = fs::path(VELMORANT_TEST_DATA) / "word" / "pandoc_math.docx";
  batch_settings settings = settings_for(batch_png, out);
  settings.image_flag = 0;
  CBatchConvert run(settings);
  EXPECT_TRUE(run.ConvertFile(word));
  EXPECT_EQ(file_names(out), (std::vector<std::string>{"pandoc_math_1.png", "pandoc_math_2.png", "pandoc_math_3.png",
                                                       "pandoc_math_4.png", "pandoc_math_5.png", "pandoc_math_6.png"}));
  EXPECT_EQ(run.files_tried(), 1);
  EXPECT_EQ(run.files_converted(), 1);
}

// One refused equation does not stop the others: five new pictures join the old one, which makes
// six files. The Word file as a whole still counts as failed, so nothing is added to the converted
// count.
TEST_F(BatchFiles, AWordEquationWhoseOutputIsRefusedFailsTheWordFileWithAnEmptyText) {
  const fs::path word = fs::path(VELMORANT_TEST_DATA) / "word" / "pandoc_math.docx";
  write_bytes(out / "pandoc_math_2.png", "old");
  batch_settings settings = settings_for(batch_png, out);
  settings.image_flag = 0;
  settings.rename_flag = 0;
  CBatchConvert run(settings);
  EXPECT_FALSE(run.ConvertFile(word));
  EXPECT_EQ(run.error_code(), batch_word_error);
  EXPECT_EQ(read_bytes(out / "pandoc_math_2.png"), "old");
  EXPECT_EQ(file_names(out).size(), 6u);
  EXPECT_EQ(run.files_converted(), 0);
  // The refused equation has its own line with the reason. The line for the Word file comes last
  // and has no text after "Error:".
  EXPECT_NE(run.log_text().find("\r\n  Error:File already exist\r\n"), std::string::npos);
  EXPECT_TRUE(run.log_text().ends_with("  Error:\r\n")) << run.log_text();
}

// The name is accepted as a Word file but the content cannot be imported. The log must carry the
// same text that GetErrorText returns, and the file still counts as tried.
TEST_F(BatchFiles, ADamagedWordFileIsLoggedWithTheImportsText) {
  const fs::path word = input_text("Paper.docx", "PK not a package");
  CBatchConvert run(settings_for(batch_png, out));
  EXPECT_FALSE(run.ConvertFile(word));
  EXPECT_EQ(run.error_code(), batch_word_error);
  EXPECT_FALSE(run.GetErrorText().empty());
  EXPECT_NE(run.log_text().find("  Error:" + run.GetErrorText() + "\r\n"), std::string::npos);
  EXPECT_EQ(run.files_tried(), 1);
}

// Works on the written text of the output: sizes appear as "\sz(...)" and styles set by hand as a
// bracketed list after "\C", so a test can see which of them a style set replaced.
class BatchStyleSets : public BatchFiles {
 protected:
  // The own text of the output of `source` under the settings' style set.
  std::string converted(const fs::path& source, batch_settings settings) {
    CBatchConvert run(std::move(settings));
    EXPECT_TRUE(run.ConvertFile(source)) << run.GetErrorText();
    return read_bytes(out / (source.stem().string() + ".qjf"));
  }

  // Replaces the first occurrence only. The text searched for must be in the fixture: otherwise
  // the position is npos and replace throws std::out_of_range.
  std::string own_with(std::string_view from, std::string_view to) {
    std::string own = read_bytes(inputs / "own.qjf");
    own.replace(own.find(from), from.size(), to);
    return own;
  }
};

TEST_F(BatchStyleSets, FactorySettingRestoresTheSizesAndAllStylesTheHandSetOnes) {
  // A full size of 20 pt, and a "y" set by hand to the symbol size.
  std::string own = own_with("\\sz(0,2,12)", "\\sz(0,2,20)");
  // The 8 is the length of "\B{\C(y)", the piece being replaced. The third number in the brackets,
  // 3, is the size set by hand; in the output the zeros before it are left empty, so the checks
  // look for "\C[,,3,".
  own.replace(own.find("\\B{\\C(y)"), 8, "\\B{\\C[0,0,3,0,0,0,0,0,0](y)");
  const fs::path source = input_text("hand.qjf", own);
  batch_settings settings = settings_for(batch_qjf, out);
  settings.style_set_flag = 1;
  settings.style_set_name = "Factory Setting";
  // With the style set flag alone, the full size goes from 20 back to 12 while the style set by
  // hand stays. The second conversion adds the flag for all styles, and then the hand-set style
  // goes too.
  const std::string factory = converted(source, settings);
  EXPECT_NE(factory.find("\\sz(0,2,12)"), std::string::npos);
  EXPECT_NE(factory.find("\\C[,,3,"), std::string::npos);

  // Removed so that the second conversion finds its output name free and has no old file to move
  // aside.
  fs::remove(out / "hand.qjf");
  settings.all_styles_flag = 1;
  const std::string all_styles = converted(source, settings);
  EXPECT_NE(all_styles.find("\\sz(0,2,12)"), std::string::npos);
  EXPECT_EQ(all_styles.find("\\C[,,3,"), std::string::npos);
}

TEST_F(BatchStyleSets, AStyleSetFileGivesItsSettingsAndAMissingOneFailsTheFile) {
  const fs::path sets = temp.path() / "sets";
  fs::create_directories(sets);
  // A style set file is an equation in the same text form, here "own.qjf" with a full size of 18.
  // The settings name it "Big", without folder or extension.
  write_bytes(sets / "Big.qjs", own_with("\\sz(0,2,12)", "\\sz(0,2,18)"));
  batch_settings settings = settings_for(batch_qjf, out);
  settings.style_set_flag = 1;
  settings.style_set_name = "Big";
  settings.style_set_folder = sets;
  EXPECT_NE(converted(inputs / "own.qjf", settings).find("\\sz(0,2,18)"), std::string::npos);

  settings.style_set_name = "Missing";
  CBatchConvert run(settings);
  // A different input is used so that a written output would show up as "root.qjf". The listing
  // with "own.qjf" alone proves that a missing style set stops the file before anything is
  // written.
  EXPECT_FALSE(run.ConvertFile(inputs / "root.mml"));
  EXPECT_EQ(run.error_code(), batch_read_error);
  EXPECT_EQ(file_names(out), std::vector<std::string>{"own.qjf"});
}

// The second run must add to the log and not replace it, and it must move the first run's
// "euler.txt" to "euler_Old.txt". Both blocks carry the same time, because it comes from the
// test's clock.
TEST_F(BatchFiles, TwoRunsAppendTwoBlocksToOneLog) {
  const fs::path log = temp.path() / "BatchConvert.log";
  for (int i = 0; i < 2; ++i) {
    batch_settings settings = settings_for(batch_asciimath, out);
    settings.log_path = log;
    settings.rename_flag = 1;
    // EndRun is not called here. The run goes out of scope at the end of each pass, and its
    // closing lines must be in the file before the next run writes its start.
    CBatchConvert run(settings);
    run.ConvertFile(inputs / "euler.amath");
  }
  const std::string text = read_bytes(log);
  const std::string block =
      "Conversion Start. Sun Dec 13 15:53:25 2026\r\n\r\nCreated by:Velmorant Solo v8.4\r\n\r\n Convert: " +
      (inputs / "euler.amath").string() + "\r\n      To: " + (out / "euler.txt").string() + "\r\n";
  EXPECT_TRUE(text.starts_with(block)) << text;
  EXPECT_NE(text.find("\r\n1 of 1 files converted\r\nConversion End. Sun Dec 13 15:53:25 2026\r\n\r\nConversion Start."),
            std::string::npos);
  EXPECT_NE(text.find("  Rename: " + (out / "euler.txt").string() + "\r\n      To: euler_Old.txt\r\n"),
            std::string::npos);
}

// Here the log's folder does not exist, so opening fails while the run is being constructed and
// the flag is already 0 before any file is converted. Unlike a log that fails on writing, the
// conversion goes on with an empty log text.
TEST_F(BatchFiles, ALogThatCannotBeOpenedTurnsLoggingOff) {
  batch_settings settings = settings_for(batch_asciimath, out);
  settings.log_path = temp.path() / "no" / "such" / "folder" / "BatchConvert.log";
  CBatchConvert run(settings);
  EXPECT_EQ(run.settings().logging_flag, 0);
  EXPECT_TRUE(run.ConvertFile(inputs / "euler.amath"));
  EXPECT_TRUE(run.log_text().empty());
}

}  // namespace
