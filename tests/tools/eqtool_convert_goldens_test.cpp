/*
 * Converts the fixture equations with the convert command and checks the results from several
 * sides: against stored outputs, with xmllint and pdflatex, and by reading back the equation or
 * TeX text embedded in them. Convert runs one row of the targets table on one file, and Tool runs
 * an outside program and collects its messages. The fixture pins the time zone and the clock,
 * without which the stored outputs could not match byte for byte. Tests that need an outside
 * program are skipped where it is not installed.
 */
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/tree/cml_xml_document.h"
#include "core/blob.h"
#include "core/equation_data_codec.h"
#include "eqtool_test_support.h"

// Every template id in every target of `eqtool convert`, against reviewed outputs. Set
// VELMORANT_UPDATE_GOLDENS=1 to write the outputs instead (then review the difference). The
// creator lines' date stamp is the clock of SOURCE_DATE_EPOCH in UTC: 2018.5.3 14:07.
namespace {

const std::filesystem::path fixtures = std::filesystem::path(VELMORANT_TEST_DATA) / "convert" / "export";
const std::filesystem::path goldens = fixtures / "golden";

// One way to call convert. The extension names the golden file and also labels the target in
// failure messages.
struct target {
  const char* extension;
  std::vector<std::string> args;  // after "convert"
};

// Tests pick rows by index: 0 and 1 are MathML with and without the HTML header, 2 and 3 whole
// LaTeX documents, 5 the LaTeX body. Add new rows at the end and raise the array size with them.
const std::array<target, 9> targets = {{
    {"xhtml", {"--to", "mathml"}},
    {"mml", {"--to", "mathml", "--option", "MathMLExpHTMLHeader=0"}},
    {"latex", {"--to", "latex"}},
    {"ams", {"--to", "ams"}},
    {"texvc", {"--to", "texvc"}},
    {"latex-body", {"--to", "latex-body"}},
    {"asciimath", {"--to", "asciimath"}},
    {"wolfram", {"--to", "wolfram"}},
    {"speech", {"--to", "speech"}},
}};

// MathML 3 forms the node writers use on purpose, which the MathML 2 DTD does not declare.
const std::array<std::string_view, 1> dtd_deviations = {
    "No declaration for attribute dir of element mrow",
};

// The shell's command -v exits with 0 only when it finds the name, so nothing of the tool itself
// is run.
bool has_tool(const std::string& name) { return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0; }

std::vector<std::filesystem::path> fixture_files() {
  std::vector<std::filesystem::path> files;
  // The iterator does not descend into subfolders, so the golden folder is left out.
  for (const auto& entry : std::filesystem::directory_iterator(fixtures)) {
    if (entry.path().extension() == ".qjf") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting gives the same sequence of files on each machine.
  std::sort(files.begin(), files.end());
  return files;
}

// The lines of the tool's complaints that are not listed deviations.
std::vector<std::string> unlisted(const std::string& log) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find('\n', start);
    // A last line without a line feed runs to the end of the log; start then passes log.size() and
    // the loop ends.
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(start, end - start);
    start = end + 1;
    // xmllint also echoes the offending source and a caret line. Only lines that state an error
    // count, or those echoes would be taken for complaints.
    if (line.find("validity error") == std::string::npos && line.find("parser error") == std::string::npos) continue;
    bool listed = false;
    // A line counts as listed when it contains the deviation's text anywhere, so the file name and
    // position in front of it do not matter.
    for (const std::string_view deviation : dtd_deviations) listed = listed || line.find(deviation) != std::string::npos;
    if (!listed) lines.push_back(line);
  }
  return lines;
}

// The own text an export embeds, unpacked.
std::string embedded_document(const std::string& output, const std::string& start, const std::string& end) {
  // Finds the text between the two markers, decodes it and unpacks the blob. A missing start
  // marker or a failed unpacking gives an empty string, which then differs from the input file and
  // fails the comparison.
  const std::size_t from = output.find(start);
  if (from == std::string::npos) return {};
  const std::size_t begin = from + start.size();
  const std::string framed = output.substr(begin, output.find(end, begin) - begin);
  const std::string packed = decode_equation_data(framed);
  int length = 0;
  const auto blob = blob_unpack(packed.data(), packed.size(), &length);
  if (blob == nullptr) return {};
  // The document is the unpacked data without its last 10 bytes.
  return std::string(reinterpret_cast<const char*>(blob->buffer.data()), static_cast<std::size_t>(length - 10));
}

class EqtoolConvertGoldens : public eqtool_fixture {
 protected:
  // As fixture members, these two are set before the test body starts and so apply to each Convert
  // call in it.
  scoped_environment zone{"TZ", "UTC"};
  scoped_environment epoch{"SOURCE_DATE_EPOCH", "1525356420"};

  std::string Convert(const target& t, const std::filesystem::path& file) {
    std::vector<std::string> args{"convert"};
    args.insert(args.end(), t.args.begin(), t.args.end());
    args.push_back(file.string());
    // A fatal ASSERT needs a function returning void, so a failure is only recorded here and the
    // caller still gets whatever was printed.
    EXPECT_EQ(run(args), 0) << file << " " << t.extension << ": " << err.str();
    return out.str();
  }

  // The tool's exit status and what it wrote to standard error.
  int Tool(const std::string& command, std::string& log) {
    const std::filesystem::path errors = folder / "tool.log";
    // Both streams go to the log because pdflatex reports its errors on standard output. The
    // status is the raw value of std::system, so callers compare it with 0 and nothing else.
    const int status = std::system((command + " >'" + errors.string() + "' 2>&1").c_str());
    log = read_bytes(errors);
    return status;
  }
};

TEST_F(EqtoolConvertGoldens, EveryTargetMatchesItsReviewedOutput) {
  const bool update = std::getenv("VELMORANT_UPDATE_GOLDENS") != nullptr;
  const auto files = fixture_files();
  // Without this floor, an empty fixture folder would pass with nothing compared.
  ASSERT_GE(files.size(), 15u);
  for (const auto& file : files) {
    for (const target& t : targets) {
      const std::string output = Convert(t, file);
      // For example, templates_roots.qjf with the latex target gives golden/templates_roots.latex.
      const std::filesystem::path golden = goldens / (file.stem().string() + "." + t.extension);
      // Update mode writes and skips the comparison, so such a run says nothing about whether the
      // outputs were right.
      if (update) {
        std::ofstream(golden, std::ios::binary) << output;
        continue;
      }
      EXPECT_EQ(output, read_bytes(golden)) << golden;
    }
  }
}

TEST_F(EqtoolConvertGoldens, MathMLIsWellFormedAndValidApartFromListedDeviations) {
  if (!has_tool("xmllint")) GTEST_SKIP() << "xmllint is not installed";
  const std::string dtd = (std::filesystem::path(VELMORANT_TEST_DATA) / ".." / ".." / "resources" / "mathml" / "mathml2.dtd").string();
  for (const auto& file : fixture_files()) {
    for (const char* extension : {"xhtml", "mml"}) {
      const std::filesystem::path output = folder / (file.stem().string() + "." + extension);
      // The extension is compared as a std::string, since comparing two char pointers would
      // compare addresses. The unnamed stream closes at the end of the statement, so xmllint reads
      // a complete file.
      std::ofstream(output, std::ios::binary) << Convert(targets[extension == std::string("xhtml") ? 0 : 1], file);
      std::string log;
      EXPECT_EQ(Tool("xmllint --noout --nonet '" + output.string() + "'", log), 0) << output << "\n" << log;
      // Only the form without the HTML header is held against the MathML DTD; the other is checked
      // for well-formedness alone.
      if (extension != std::string("mml")) continue;
      // The status is ignored because a listed deviation also makes xmllint fail; the filtered log
      // decides instead.
      Tool("xmllint --noout --nonet --dtdvalid '" + dtd + "' '" + output.string() + "'", log);
      EXPECT_TRUE(unlisted(log).empty()) << output << "\n" << log;
    }
  }
}

TEST_F(EqtoolConvertGoldens, LatexDocumentsCompile) {
  if (!has_tool("pdflatex")) GTEST_SKIP() << "pdflatex is not installed";
  for (const auto& file : fixture_files()) {
    for (const target& t : {targets[2], targets[3]}) {
      std::ofstream(folder / "doc.tex", std::ios::binary) << Convert(t, file);
      std::string log;
      // TeX starts an error line with an exclamation mark, so on failure the message shows up to
      // 800 characters from the first such line, or from the start of the log if there is none.
      EXPECT_EQ(Tool("cd '" + folder.string() +
                         "' && pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape doc.tex",
                     log),
                0)
          << file << " " << t.extension << "\n"
          << log.substr(log.find("\n!") == std::string::npos ? 0 : log.find("\n!"), 800);
    }
  }
}

// TeX puts thick spaces around a relation only when it sees the relation as such: the written a=b
// must come out wider than a, b and = set as ordinary symbols.
TEST_F(EqtoolConvertGoldens, LatexRelationGetsTeXSpacing) {
  if (!has_tool("pdflatex")) GTEST_SKIP() << "pdflatex is not installed";
  std::string body = Convert(targets[5], std::filesystem::path(VELMORANT_TEST_DATA) / "convert" / "relation.qjf");
  while (body.ends_with('\n')) body.pop_back();  // a blank line ends math mode
  // Box 0 holds the converted equation and box 1 the same letters with = forced to an ordinary
  // symbol. \typeout prints both widths after the word WIDTHS, which serves as the search mark
  // below.
  std::ofstream(folder / "doc.tex", std::ios::binary)
      << "\\documentclass{article}\n\\begin{document}\n\\setbox0\\hbox{$\n" << body
      << "\n$}\\setbox1\\hbox{$a\\mathord{=}b$}\n\\typeout{WIDTHS \\the\\wd0\\space\\the\\wd1 END}\n\\end{document}\n";
  std::string log;
  ASSERT_EQ(Tool("cd '" + folder.string() + "' && pdflatex -interaction=nonstopmode -halt-on-error -no-shell-escape doc.tex", log), 0)
      << log;
  const std::size_t at = log.find("WIDTHS ");
  ASSERT_NE(at, std::string::npos) << log;
  double spaced = 0;
  double tight = 0;
  // TeX's own point numbers, read in the C locale whatever the test's locale.
  std::istringstream widths(log.substr(at + 6));
  widths.imbue(std::locale::classic());
  widths >> spaced;
  // Skips the unit: from "20.5pt 14.9pt" the first read takes 20.5, this drops pt, and the next
  // read takes 14.9.
  widths.ignore(2);
  widths >> tight;
  ASSERT_FALSE(widths.fail()) << log.substr(at, 60);
  // The margin of 4pt is below the expected gain of about 5.6pt but far more than rounding could
  // produce.
  EXPECT_GT(spaced, tight + 4) << body;  // two thick spaces of 5/18 em at 10pt are about 5.6pt
}

TEST_F(EqtoolConvertGoldens, EmbeddedOwnTextReadsBackToTheInput) {
  for (const auto& file : fixture_files()) {
    const std::string input = read_bytes(file);
    // The MathML rows keep the document in an annotation element, while the LaTeX rows keep it in
    // a comment that ends with its line; hence the two pairs of markers.
    EXPECT_EQ(embedded_document(Convert(targets[0], file), "encoding=\"Velmorant\">", "</annotation>"), input) << file;
    EXPECT_EQ(embedded_document(Convert(targets[1], file), "encoding=\"Velmorant\">", "</annotation>"), input) << file;
    EXPECT_EQ(embedded_document(Convert(targets[2], file), "%Velmorant ", "\n"), input) << file;
    EXPECT_EQ(embedded_document(Convert(targets[3], file), "%Velmorant ", "\n"), input) << file;
  }
}

// The text of the "TeX" annotation, read back by the XML parser.
std::string tex_annotation(const std::string& mathml) {
  // Walks the tree with an explicit stack until it meets the annotation. The failure texts in
  // parentheses cannot equal a TeX text, which starts with $$, so they fail the caller's
  // comparison and show the reason.
  CMlXMLDocument doc;
  if (!doc.CreateByXML(mathml)) return "(does not parse)";
  std::vector<CMlXMLNode> pending{doc.GetRootElement()};
  while (!pending.empty()) {
    const CMlXMLNode node = pending.back();
    pending.pop_back();
    if (node.GetNodeName() == "annotation" && node.GetAttribute("encoding") == "TeX") {
      // The annotation's text is its first child node, with XML escapes such as &amp;amp; already
      // resolved by the parser.
      return node.GetChildNodes().Item(0).GetNodeValue();
    }
    const CMlXMLNodeList children = node.GetChildNodes();
    for (std::size_t i = 0; i < children.GetLength(); ++i) pending.push_back(children.Item(i));
  }
  return "(no TeX annotation)";
}

// With the option on, the MathML carries the TeX text the engine writes for the equation (what
// `--to tex` prints), which reads back from it unchanged; a Word math block takes neither the
// TeX text nor the creator line.
TEST_F(EqtoolConvertGoldens, TexAnnotationCarriesTheEquationsTeXText) {
  for (const char* name : {"templates_fractions.qjf", "templates_matrix.qjf", "elements.qjf"}) {
    const std::string file = (fixtures / name).string();
    ASSERT_EQ(run({"convert", "--to", "tex", file}), 0) << err.str();
    // Copied because the mathml runs below replace out.
    const std::string tex = out.str();
    ASSERT_TRUE(tex.starts_with("$$")) << tex;
    for (const char* header : {"MathMLExpHTMLHeader=1", "MathMLExpHTMLHeader=0"}) {
      ASSERT_EQ(run({"convert", "--to", "mathml", "--option", header, "--option", "MathMLExpTeXAnno=1", file}), 0)
          << err.str();
      const std::string mathml = out.str();
      // Looks at the raw output, so the encoding attribute and the opening $$ are checked apart
      // from the parser that tex_annotation relies on.
      EXPECT_NE(mathml.find("<annotation encoding=\"TeX\">$$"), std::string::npos) << name << " " << header;
      EXPECT_EQ(tex_annotation(mathml), tex) << name << " " << header;
    }
    // The TeX annotation is still asked for here, so its absence shows that the Word option
    // overrides it.
    ASSERT_EQ(run({"convert", "--to", "mathml", "--option", "MathMLExpTeXAnno=1", "--option",
                   "MathMLImpUseMathBlockForMSWord=1", "--option", "MathMLExpHTMLHeader=0", file}),
              0);
    EXPECT_EQ(out.str().find("encoding=\"TeX\""), std::string::npos) << name;
    EXPECT_TRUE(out.str().starts_with("<math")) << out.str().substr(0, 80);
  }
}

// The date stamp follows SOURCE_DATE_EPOCH unless --fixed-date asks for 1970; a value that is not a
// whole number of seconds is refused.
TEST_F(EqtoolConvertGoldens, SourceDateEpochSetsTheDateStamp) {
  // The third row shows that --fixed-date wins over the variable. The refused values are ones a
  // lenient number parser might take: an exponent, a sign and a leading space.
  const struct {
    const char* epoch;
    bool fixed_date;
    const char* line;  // null: refused
  } cases[] = {
      {"0", false, "%Translator Velmorant Solo Win v8.42, LaTeX converter, 1970.1.1 00:00\n"},
      {"1700000000", false, "%Translator Velmorant Solo Win v8.42, LaTeX converter, 2023.11.14 22:13\n"},
      {"1700000000", true, "%Translator Velmorant Solo Win v8.42, LaTeX converter, 1970.1.1 00:00\n"},
      {"17e8", false, nullptr},
      {"-1", false, nullptr},
      {" 1", false, nullptr},
  };
  const std::string file = (fixtures / "templates_roots.qjf").string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.epoch);
    // Replaces the fixture's epoch for this one pass of the loop.
    const scoped_environment epoch_now{"SOURCE_DATE_EPOCH", c.epoch};
    std::vector<std::string> args{"convert", "--to", "latex", file};
    if (c.fixed_date) args.push_back("--fixed-date");
    const int status = run(args);
    if (c.line == nullptr) {
      EXPECT_EQ(status, 1);
      EXPECT_NE(err.str().find("SOURCE_DATE_EPOCH must be a whole number of seconds"), std::string::npos) << err.str();
      // A refused date must stop the command before it prints any part of the document.
      EXPECT_TRUE(out.str().empty());
    } else {
      EXPECT_EQ(status, 0) << err.str();
      EXPECT_NE(out.str().find(c.line), std::string::npos) << out.str().substr(0, 400);
    }
  }
}

TEST_F(EqtoolConvertGoldens, OptionsAndBatch) {
  const std::string file = (fixtures / "templates_roots.qjf").string();
  // An unknown option name and a bad value both give 1, while a MathML option on the tex target is
  // a usage error and gives 2.
  EXPECT_EQ(run({"convert", "--to", "mathml", "--option", "NoSuchOption=1", file}), 1);
  EXPECT_NE(err.str().find("NoSuchOption"), std::string::npos);
  EXPECT_EQ(run({"convert", "--to", "mathml", "--option", "MathMLExpFormat=x", file}), 1);
  EXPECT_EQ(run({"convert", "--to", "tex", "--option", "MathMLExpFormat=1", file}), 2);

  // Several options combine in one call: the checks below expect the m: prefix on the elements and
  // no annotation at all.
  ASSERT_EQ(run({"convert", "--to", "mathml", "--option", "MathMLExpHTMLHeader=0", "--option", "MathMLExpFormat=1",
                 "--option", "MathMLExpQJFAnno=0", file}),
            0);
  EXPECT_TRUE(out.str().starts_with("<!-- ")) << out.str();
  EXPECT_NE(out.str().find("\n<m:math xmlns:m="), std::string::npos);
  EXPECT_EQ(out.str().find("annotation"), std::string::npos);

  const std::filesystem::path bad = folder / "bad.qjf";
  // This file has an information block and no equation after it, so it must be refused as a format
  // error.
  std::ofstream(bad, std::ios::binary) << "\\INFORMATION{\\CREATOR(Velmorant Solo Win v8.42)}";
  EXPECT_EQ(run({"convert", "--to", "latex", bad.string()}), 1);
  EXPECT_NE(err.str().find(bad.string() + ": cannot convert: Illegal Qjf format"), std::string::npos) << err.str();
  // Internal class names such as CMlXMLDocument must not show up in messages to the user.
  EXPECT_EQ(err.str().find("CMl"), std::string::npos) << err.str();

  // Batch mode takes a folder, reports its speed on the error stream and prints no converted text.
  EXPECT_EQ(run({"convert", "--to", "asciimath", "--batch", fixtures.string()}), 0) << err.str();
  EXPECT_NE(err.str().find(" documents/s"), std::string::npos);
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
