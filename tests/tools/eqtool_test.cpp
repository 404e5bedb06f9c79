/*
 * Drives the tool's verbs through the fixture's run, which returns the exit code and leaves the
 * printed text in out and err. The tests write small inputs into the fixture's folder with
 * write_file or take x_plus_one.qjf from the test data, run one verb, and check code, output and
 * messages together. Several feed the output of one run into the next, so import, convert and
 * roundtrip are checked against each other. Exit code 0 goes with success, warnings included, 1
 * with input the tool refuses and 2 with a wrong command line. Where whole documents are compared,
 * --fixed-date keeps the clock out of the text.
 */
#include "eqtool_test_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>


namespace {

const std::filesystem::path data = std::filesystem::path(VELMORANT_TEST_DATA) / "tools";

class Eqtool : public eqtool_fixture {
 protected:
  // Binary mode keeps the bytes as given, zeros and line ends included. The stream is a temporary
  // that closes at the end of its statement, so the file is complete before a test hands its path
  // to run.
  std::filesystem::path write_file(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = folder / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
};

TEST_F(Eqtool, BadArgumentsAndBadInputFailWithAMessage) {
  const std::string sample = (data / "x_plus_one.qjf").string();
  // The explicit length is needed because the text starts with a zero byte: built from the bare
  // literal, the string would stop there and the file would be empty.
  const std::string garbage = write_file("garbage.qjf", std::string("\x00\xff\\CONTENT{\\B{", 12)).string();
  const std::string empty = write_file("empty.qjf", "").string();
  // The first 400 bytes of a good document, so the reader meets a proper beginning and then a
  // sudden end.
  const std::string truncated = write_file("truncated.qjf", read_bytes(sample).substr(0, 400)).string();
  struct bad_case {
    std::vector<std::string> args;
    std::string message;
    int code = 1;  // 2: a usage error
  };
  // Each message is a part of the expected error text, and a row without a code expects 1. Rows
  // that name a bare out.png have to fail before a picture is written, because that path lies in
  // the working directory and not in the test's folder; a row that gets as far as writing should
  // use folder.
  const std::vector<bad_case> cases = {
      {{}, "no command given", 2},
      {{"frobnicate", sample}, "unknown command frobnicate", 2},
      {{"convert", sample}, "convert needs --to and a format word", 2},
      {{"convert", "--to", "klingon", sample}, "unknown conversion target klingon"},
      {{"import", "--from", "klingon", sample}, "unknown import format klingon"},
      {{"import", "--from", "tex", sample}, "the text holds no math between dollar signs"},
      {{"import", "--from", "mathml", sample}, "Parse error"},
      {{"import", "--from", "mathml", sample, "--index", "0"}, "--index needs a whole number", 2},
      {{"import", "--from", "mathml", sample, "--index"}, "--index needs a whole number", 2},
      {{"import", "--from", "mtef", sample}, "not MathType data: an own-text document"},
      {{"roundtrip"}, "roundtrip takes one file", 2},
      {{"roundtrip", sample, sample}, "roundtrip takes one file", 2},
      {{"render", sample}, "render takes an input file and an output file", 2},
      {{"roundtrip", sample, "--verbose"}, "unknown option --verbose", 2},
      {{"roundtrip", sample, "--zoom", "200"}, "unknown option --zoom", 2},
      {{"roundtrip", sample, "--fake-metrics"}, "unknown option --fake-metrics", 2},
      {{"render", sample, "out.png", "--zoom"}, "--zoom needs", 2},
      {{"render", sample, "out.png", "--zoom", "0"}, "--zoom needs", 2},
      {{"render", sample, "out.png", "--zoom", "3201"}, "--zoom needs", 2},
      {{"render", sample, "out.png", "--zoom", "2x"}, "--zoom needs", 2},
      {{"roundtrip", (folder / "missing.qjf").string()}, "missing.qjf: no such file"},
      {{"roundtrip", folder.string()}, "a folder, not a file"},
      {{"convert", "--to", "latex", folder.string()}, "is a folder, not a file"},
      {{"import", "--from", "tex", folder.string()}, "is a folder, not a file"},
      {{"convert", "--to", "latex", garbage}, "garbage.qjf: cannot convert: "},
      {{"roundtrip", garbage}, "not a valid equation document"},
      {{"layout", empty, "--fake-metrics"}, "not a valid equation document"},
      {{"layout", truncated, "--fake-metrics"}, "not a valid equation document"},
      {{"render", sample, (folder / "no" / "such" / "dir.png").string()}, "cannot write"},
      {{"render", sample, "out.png", "--caret", "--selection"}, "either --caret or --selection", 2},
      {{"render", sample, "out.png", "--script"}, "--script needs a file", 2},
      {{"render", sample, "out.png", "--script", (folder / "missing.txt").string()}, "cannot read"},
      {{"render", sample, (folder / "s.png").string(), "--selection"}, "has no selection"},
      {{"roundtrip", sample, "--caret"}, "unknown option --caret", 2},
  };
  for (const bad_case& c : cases) {
    // A label for failures: the verb and its first argument, with both lengths checked because the
    // first case has no arguments at all.
    const std::string shown = c.args.empty() ? "(none)" : c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : "");
    EXPECT_EQ(run(c.args), c.code) << shown;
    EXPECT_TRUE(err.str().starts_with("eqtool: ")) << shown << ": " << err.str();
    EXPECT_NE(err.str().find(c.message), std::string::npos) << shown << ": " << err.str();
    // A failed command leaves standard output empty, so a caller that pipes it on never takes an
    // error text for a document.
    EXPECT_EQ(out.str(), "") << shown;
  }
}

// The usage comes from the verb table: --help prints it and succeeds, a usage error prints it after
// the reason; both list every verb.
TEST_F(Eqtool, HelpAndUsageErrorsListEveryVerb) {
  const std::vector<std::string> verbs = {"roundtrip", "edit", "layout", "render", "convert", "import", "export"};
  ASSERT_EQ(run({"--help"}), 0);
  EXPECT_TRUE(out.str().starts_with("usage: eqtool ")) << out.str();
  EXPECT_EQ(err.str(), "");
  // With eqtool in front and a space behind, a longer verb cannot stand in for a shorter one:
  // "eqtool word-import " does not contain "eqtool import ".
  for (const std::string& verb : verbs) EXPECT_NE(out.str().find("eqtool " + verb + " "), std::string::npos) << verb;
  const std::string help = out.str();
  ASSERT_EQ(run({"layout"}), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "eqtool: layout takes one file\n" + help);
}

TEST_F(Eqtool, RoundtripWritesTheDocumentBackUnchanged) {
  const std::filesystem::path sample = data / "x_plus_one.qjf";
  ASSERT_EQ(run({"roundtrip", sample.string(), "--fixed-date"}), 0) << err.str();
  // Byte for byte, so the sample must stay exactly as the tool writes it, with the fixed clock's
  // date, 1 January 1970, in it.
  EXPECT_EQ(out.str(), read_bytes(sample));
  EXPECT_EQ(err.str(), "");

  // Without a fixed clock the document is dated now.
  ASSERT_EQ(run({"roundtrip", sample.string()}), 0) << err.str();
  EXPECT_EQ(out.str().find("\\DATE(1, 1, 1970,"), std::string::npos);
  EXPECT_NE(out.str().find("\\DATE("), std::string::npos);
}

TEST_F(Eqtool, LayoutListsEveryNodeByDepth) {
  ASSERT_EQ(run({"layout", (data / "x_plus_one.qjf").string(), "--fake-metrics"}), 0) << err.str();
  std::istringstream lines(out.str());
  std::vector<std::string> prefixes;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.find(" box("), std::string::npos) << line;
    EXPECT_NE(line.find(") baseline "), std::string::npos) << line;
    EXPECT_NE(line.find(" extent("), std::string::npos) << line;
    // The part before " box(" keeps its leading spaces, and these show the depth: two for each
    // level.
    prefixes.push_back(line.substr(0, line.find(" box(")));
  }
  // One box holds the three characters of x+1, listed below it in reading order.
  EXPECT_EQ(prefixes, (std::vector<std::string>{"box", "  char", "  char", "  char"}));
  // Fake metrics give the same numbers on every machine.
  const std::string first = out.str();
  ASSERT_EQ(run({"layout", (data / "x_plus_one.qjf").string(), "--fake-metrics"}), 0);
  EXPECT_EQ(out.str(), first);
}

TEST_F(Eqtool, RenderWritesAPicture) {
  const std::filesystem::path png = folder / "x.png";
  ASSERT_EQ(run({"render", (data / "x_plus_one.qjf").string(), png.string(), "--zoom", "200"}), 0) << err.str();
  const std::string bytes = read_bytes(png);
  // A PNG starts with an 8-byte signature, then 4 bytes of chunk length, 4 of chunk type, 4 of
  // width and 4 of height, 24 in all. The check makes the reads below stay inside the string.
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // PNG numbers have their high byte first. The cast through unsigned char matters where char is
  // signed: a byte of 0x80 or more would otherwise widen to a negative value and spoil the upper
  // bits.
  const auto dimension = [&](std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
  };
  const unsigned width_at_200 = dimension(16);
  // Also guards the subtraction at the end: these are unsigned numbers, and a width below 8 would
  // wrap round to a huge one.
  EXPECT_GT(width_at_200, 8u);

  ASSERT_EQ(run({"render", (data / "x_plus_one.qjf").string(), png.string(), "--zoom", "400"}), 0) << err.str();
  const std::string larger = read_bytes(png);
  ASSERT_GT(larger.size(), 24u);
  // Only the two low bytes of the width at offset 16 are read, which is enough for pictures
  // narrower than 65536 pixels.
  const unsigned width_at_400 = static_cast<unsigned>(static_cast<unsigned char>(larger[18])) << 8 |
                                static_cast<unsigned char>(larger[19]);
  // Eight pixels of the width are taken not to grow with the zoom; the rest must double, within 4
  // pixels for rounding. A width of 58 at 200 leaves 50, so at 400 anything from 104 to 112
  // passes.
  EXPECT_NEAR(static_cast<double>(width_at_400 - 8), 2.0 * (width_at_200 - 8), 4.0);
}

// As the editing view shows it: the frame with the caret, or with the selection the script made.
TEST_F(Eqtool, RenderShowsTheCaretOrTheSelection) {
  const std::string sample = (data / "x_plus_one.qjf").string();
  const std::string script = write_file("select.txt", "select 0.0 0.2\nnudge up\n").string();
  const std::filesystem::path caret = folder / "caret.png";
  const std::filesystem::path selection = folder / "selection.png";
  // Both pictures come from the same script, so they can differ only in what is drawn over the
  // equation, and the last comparison relies on that.
  ASSERT_EQ(run({"render", sample, caret.string(), "--script", script, "--caret"}), 0) << err.str();
  ASSERT_EQ(run({"render", sample, selection.string(), "--script", script, "--selection"}), 0) << err.str();
  const std::string caret_bytes = read_bytes(caret);
  const std::string selection_bytes = read_bytes(selection);
  EXPECT_EQ(caret_bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(selection_bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_NE(caret_bytes, selection_bytes);
  // A script line that cannot be parsed names its line.
  const std::string bad = write_file("bad.txt", "select 0.0 0.2\nnudge sideways\n").string();
  // The first line of this script is good, so the number in the message shows that lines count
  // from 1. A bad script is bad input, not a usage error, hence 1.
  EXPECT_EQ(run({"render", sample, caret.string(), "--script", bad, "--caret"}), 1);
  EXPECT_NE(err.str().find("script line 2"), std::string::npos) << err.str();
}

// A folder of documents often holds other files too: the batch converts the documents and says how
// many files it left.
TEST_F(Eqtool, BatchSkipsFilesThatAreNotDocuments) {
  std::filesystem::copy_file(data / "x_plus_one.qjf", folder / "x_plus_one.qjf");
  write_file("notes.txt", "not an equation");
  write_file("picture.png", "\x89PNG");
  // Files left out do not make the run fail: two are skipped, one is converted and the code is
  // still 0.
  EXPECT_EQ(run({"convert", "--to", "asciimath", "--batch", folder.string()}), 0) << err.str();
  EXPECT_NE(err.str().find("skipped 2 files that are not documents"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("1 documents in"), std::string::npos) << err.str();
}


}  // namespace

TEST_F(Eqtool, ImportReadsTheChosenMathElement) {
  const std::filesystem::path page = write_file(
      "page.xhtml", "<html><body><math><mi>a</mi></math><math><mfrac><mi>x</mi><mn>2</mn></mfrac></math></body></html>");
  // The index counts from 1, so 2 picks the fraction and 3 is past the last element.
  EXPECT_EQ(run({"import", "--from", "mathml", page.string(), "--index", "2", "--fixed-date"}), 0) << err.str();
  // The own text puts the denominator first: x over 2 becomes the slot with 2, then the slot with
  // x.
  EXPECT_NE(out.str().find("\\T(6){\\B{\\C(2)}\\B{\\C(x)}"), std::string::npos) << out.str();
  EXPECT_NE(run({"import", "--from", "mathml", page.string(), "--index", "3"}), 0);
  EXPECT_NE(err.str().find("Illegal MathML format"), std::string::npos) << err.str();
}

TEST_F(Eqtool, ConvertAndImportGoThroughTeX) {
  const std::filesystem::path sample = data / "x_plus_one.qjf";
  EXPECT_EQ(run({"convert", "--to", "tex", sample.string()}), 0) << err.str();
  const std::string tex = out.str();
  // The dollar signs are what the TeX import looks for; without them it refuses the text as
  // holding no math, and the second half of this test could not run.
  EXPECT_TRUE(tex.starts_with("$$")) << tex;
  EXPECT_TRUE(tex.ends_with("$$")) << tex;

  const std::filesystem::path tex_file = write_file("x_plus_one.tex", tex);
  EXPECT_EQ(run({"import", "--from", "tex", tex_file.string(), "--fixed-date"}), 0) << err.str();
  EXPECT_NE(out.str().find("\\C(x)\\S(378)\\C(1)"), std::string::npos) << out.str();
  EXPECT_EQ(err.str(), "");

  // What the dialect does not know is kept as text, and said.
  const std::filesystem::path unknown = write_file("unknown.tex", "$a \\neq b$");
  EXPECT_EQ(run({"import", "--from", "tex", unknown.string(), "--fixed-date"}), 0) << err.str();
  // Compared whole, so this is the only message, and the import still succeeds.
  EXPECT_EQ(err.str(), "eqtool: warning: The TeX command is not known and was kept as text : \\neq\n");
}

// Raw MTEF bytes import as the document the program would save.
TEST_F(Eqtool, ImportReadsRawMtef) {
  // Version 5: header, then a line holding x with a dot over it.
  const std::string mtef("\x05\x01\x00\x06\x09" "DSMT6\x00\x00" "\x01\x00\x02\x01\x83x\x00\x06\x00\x02\x00\x00\x00", 25);
  // The length 25 is given because the bytes hold zeros. The literal is broken before DSMT6
  // because a hex escape takes every hex digit that follows, and D would be read as part of \x09.
  const std::filesystem::path file = write_file("dotted_x.mtef", mtef);
  EXPECT_EQ(run({"import", "--from", "mtef", file.string(), "--fixed-date"}), 0) << err.str();
  EXPECT_NE(out.str().find("\\CONTENT"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\\A(2,8){"), std::string::npos) << out.str();
}

// MathType data through the conversion tree to an export target; a construct the target cannot
// hold is a warning, a refused file the reader's error and place.
TEST_F(Eqtool, ConvertReadsMathTypeDataToAnyTarget) {
  // Version 5: x with a dot over it, then a character of typeface 12, which is not converted.
  const std::string mtef("\x05\x01\x00\x06\x09" "DSMT6\x00\x00" "\x01\x00\x02\x01\x83x\x00\x06\x00\x02\x00"
                         "\x02\x00\x8c" "A\x00\x00",
                         29);
  // As in the test before, the length is explicit, and the break before A keeps that letter out of
  // the escape \x8c.
  const std::filesystem::path file = write_file("dotted_x.mtef", mtef);
  // The character that cannot be converted costs a warning only; the dotted x before it is still
  // written and the code is 0.
  EXPECT_EQ(run({"convert", "--from", "mtef", "--to", "latex-body", file.string()}), 0) << err.str();
  EXPECT_NE(out.str().find("\\dot{x}"), std::string::npos) << out.str();
  EXPECT_NE(err.str().find("eqtool: warning: The Equation was not converted : Character"), std::string::npos)
      << err.str();
  // The name ends in .mtef but the content is plain text, and the content decides.
  const std::filesystem::path text = write_file("text.mtef", "x = 1/2");
  EXPECT_EQ(run({"convert", "--from", "mtef", "--to", "mathml", text.string()}), 1);
  EXPECT_NE(err.str().find(text.string() + ": not MathType data: text without MathType translator text"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(err.str().find("CMl"), std::string::npos) << err.str();
  // tex is a format that import takes, but convert does not, so this is a usage error although the
  // file exists.
  EXPECT_EQ(run({"convert", "--from", "tex", "--to", "mathml", text.string()}), 2);
  EXPECT_NE(err.str().find("convert --from takes mtef"), std::string::npos) << err.str();
}

// An imported document is written as the window saves it after laying it out: reading it back
// and writing it again gives the same text, matrix columns with their alignments included.
TEST_F(Eqtool, ImportWritesWhatTheLaidOutDocumentWrites) {
  const struct {
    const char* format;
    const char* text;
  } cases[] = {
      {"latex", "$\\sum_{i=1}^{n} x_i^2 = \\frac{n(n+1)}{2} + \\sqrt[3]{\\alpha} \\left( {a+b} \\right)$"},
      {"latex", "$\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}$"},
      {"latex", "$\\begin{array}{rl} x & = 1 \\\\ yy & = 22 \\end{array}$"},
      {"latex", "$\\begin{cases} 1 & x > 0 \\\\ 0 & \\text{else} \\end{cases}$"},
      {"asciimath", "`[[a,b],[c,d]]`"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::filesystem::path file = write_file(std::string("input.") + c.format, c.text);
    // The file name ends in the format word, but the format is passed with --from as well.
    ASSERT_EQ(run({"import", "--from", c.format, file.string(), "--fixed-date"}), 0) << err.str();
    const std::string imported = out.str();
    const std::filesystem::path document = write_file("imported.qjf", imported);
    // Both runs need --fixed-date, or the date lines could differ. A difference that remains means
    // the import left something that reading and laying out the document changes.
    ASSERT_EQ(run({"roundtrip", document.string(), "--fixed-date"}), 0) << err.str();
    EXPECT_EQ(out.str(), imported);
  }
}

// A pipe has no size to read by: what its writer sends is read whole, past the first read.
TEST_F(Eqtool, ImportReadsAPipeWhole) {
  const std::filesystem::path pipe = folder / "formula.tex";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The formula is 70005 bytes, more than the 65536 a Linux pipe holds by default, so the writer
  // has to wait until the reader has taken some and one read cannot get it all.
  const std::string formula = "$" + std::string(70000, ' ') + "x+1$";
  // The writer needs its own thread because run does not return before the pipe has been read to
  // its end.
  std::thread writer([&] {
    // Waits for the reader to open the pipe, for at most ten seconds, so a failed run cannot hang the test.
    int fd = -1;
    // Opening a pipe for writing without blocking fails while nobody reads it, hence the retries:
    // 1000 of 10 milliseconds make the ten seconds.
    for (int tries = 0; fd < 0 && tries < 1000; ++tries) {
      fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (fd < 0) return;
    ::fcntl(fd, F_SETFL, 0);
    // The pipe was just set back to blocking. Otherwise a write to a full pipe would fail at once,
    // the loop would end and the formula would arrive cut short. A write may also take only part
    // of the bytes, so sent moves on by what was taken.
    for (std::size_t sent = 0; sent < formula.size();) {
      const ssize_t n = ::write(fd, formula.data() + sent, formula.size() - sent);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    ::close(fd);
  });
  const int code = run({"import", "--from", "latex", pipe.string(), "--fixed-date"});
  // Joined before the assertion, which leaves the test on failure: destroying a thread that was
  // not joined ends the whole test program.
  writer.join();
  ASSERT_EQ(code, 0) << err.str();
  EXPECT_NE(out.str().find("\\C(x)\\S(378)\\C(1)"), std::string::npos) << out.str();
}

TEST_F(Eqtool, ImportReadsLatexAsciiMathAndSpeechFiles) {
  // Three notations of one formula, which must all give the same own text.
  const struct {
    const char* format;
    const char* text;
    const char* content;
  } cases[] = {
      {"latex", "$x+1$", "\\C(x)\\S(378)\\C(1)"},
      {"asciimath", "`x+1`", "\\C(x)\\S(378)\\C(1)"},
      {"speech", "x plus 1", "\\C(x)\\S(378)\\C(1)"},
  };
  for (const auto& c : cases) {
    const std::filesystem::path file = write_file(std::string("input.") + c.format, c.text);
    out.str("");
    EXPECT_EQ(run({"import", "--from", c.format, file.string(), "--fixed-date"}), 0) << c.format << err.str();
    EXPECT_NE(out.str().find(c.content), std::string::npos) << c.format << out.str();
  }
  // A refused file exits non-zero with its name and the layer's error text, and no internal names.
  const std::filesystem::path bad = write_file("bad.tex", "$a & b$");
  err.str("");
  EXPECT_NE(run({"import", "--from", "latex", bad.string()}), 0);
  // The message names the file and then the reason; an ampersand outside a table is what gets this
  // formula refused.
  EXPECT_NE(err.str().find(bad.string() + ": Illegal Latex format"), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find("CMl"), std::string::npos) << err.str();
}
