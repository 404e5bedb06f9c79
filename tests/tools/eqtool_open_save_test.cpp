/*
 * Saves, exports and reopens equation files with the tool and checks what survives. read_table
 * turns a tab-separated table into rows, and EqtoolRoundTrip runs each row over the .qjf fixtures:
 * open the source, write the target, open the target, then compare as far as the row's carries
 * word asks. Both sides pass through opened, with a fixed date and no title line, so their texts
 * can be compared directly. The other tests check the table's size, how save picks type and name,
 * and the messages of open.
 */
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "convert/entry/cml_convert.h"
#include "convert/tree/cml_params.h"
#include "eqtool_test_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path fixtures = fs::path(VELMORANT_TEST_DATA) / "convert" / "export";
const fs::path round_trip_table = fs::path(VELMORANT_TEST_DATA) / "tools" / "save_round_trip.tsv";

// One row of the committed table.
struct round_trip_row {
  std::string name;
  std::vector<std::string> command;  // "save N" or "export WORD"
  std::string file;
  std::string carries;    // equation, markup or none
  std::string waits_for;  // the reader the row needs, "-" for none
};

// Test names and failures show the row by its name.
void PrintTo(const round_trip_row& row, std::ostream* out) { *out << row.name; }

// A line that does not split into exactly six fields is dropped without a message; the sixth must
// be there but is not kept. getline yields no field after a last tab, so a row with an empty sixth
// field counts five and is dropped too.
std::vector<round_trip_row> read_table() {
  std::ifstream in(round_trip_table);
  std::vector<round_trip_row> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    if (fields.size() != 6) continue;
    std::istringstream words(fields[1]);
    round_trip_row row{fields[0], {}, fields[2], fields[3], fields[4]};
    for (std::string word; words >> word;) row.command.push_back(word);
    rows.push_back(row);
  }
  return rows;
}

// Whether the reader a row waits for answers a text it must read.
bool reader_answers(const std::string& reader) {
  // The reader is probed with a tiny formula, so the rows that wait for it turn strict by
  // themselves once it answers. A name other than mathml or latex counts as answering.
  const ImportParams params;
  std::string out;
  if (reader == "mathml") return ConvertMathMLToQjf("<math><mi>x</mi></math>", out, &params).ok;
  if (reader == "latex") {
    bool use_tex_parser = false;
    std::string tex;
    return ConvertLatexToQjf("$x$", out, &params, use_tex_parser, tex).ok;
  }
  return true;
}

// The own text without its title line, which names the file it was opened from.
std::string without_title(std::string text) {
  // The erase stops before the carriage return and leaves the line end in place. Without one, the
  // count runs past the text and everything from the title on goes.
  const std::size_t start = text.find("\\TITLE(");
  if (start != std::string::npos) text.erase(start, text.find('\r', start) - start);
  return text;
}

class EqtoolOpenSave : public eqtool_fixture {
 protected:
  // The own text `eqtool open` gives for a file, or nothing when it does not open.
  std::optional<std::string> opened(const fs::path& file) {
    if (run({"open", file.string(), "--fixed-date"}) != 0) return std::nullopt;
    return without_title(out.str());
  }
};

// One row of the table over every conversion fixture.
class EqtoolRoundTrip : public EqtoolOpenSave, public testing::WithParamInterface<round_trip_row> {};

TEST_P(EqtoolRoundTrip, GivesBackTheOwnTextWhereTheTypeCarriesItAndOpensOrFailsAsTheTableSays) {
  const round_trip_row& row = GetParam();
  const bool waiting = row.waits_for != "-" && !reader_answers(row.waits_for);
  std::vector<fs::path> sources;
  for (const auto& entry : fs::directory_iterator(fixtures)) {
    if (entry.path().extension() == ".qjf") sources.push_back(entry.path());
  }
  ASSERT_FALSE(sources.empty());
  for (const fs::path& source : sources) {
    SCOPED_TRACE(row.name + " of " + source.filename().string());
    const std::optional<std::string> expected = opened(source);
    ASSERT_TRUE(expected) << err.str();
    // The source's stem keeps the targets of one row apart: with eq.png in the file column,
    // templates_fractions.qjf goes to templates_fractions-eq.png.
    const fs::path target = folder / (source.stem().string() + "-" + row.file);
    const std::vector<std::string> write =
        row.command[0] == "save"
            ? std::vector<std::string>{"save", source.string(), target.string(), "--type", row.command[1], "--fixed-date"}
            : std::vector<std::string>{"export", "--to", row.command[1], source.string(), target.string(), "--fixed-date"};
    ASSERT_EQ(run(write), 0) << err.str();
    ASSERT_TRUE(fs::exists(target));
    const std::optional<std::string> back = opened(target);
    // The write has already succeeded here; for such a type only the reopening must fail.
    if (row.carries == "none") {
      EXPECT_FALSE(back);
      continue;
    }
    // Until the reader answers, both outcomes pass, but a refusal must still print the tool's
    // message.
    if (waiting) {
      if (!back) {
        EXPECT_NE(err.str().find("eqtool: "), std::string::npos);
      }
      continue;
    }
    ASSERT_TRUE(back) << err.str();
    // A markup row has passed once its file opens; its text is not compared.
    if (row.carries == "equation") {
      EXPECT_EQ(*back, *expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, EqtoolRoundTrip, testing::ValuesIn(read_table()),
                         [](const testing::TestParamInfo<round_trip_row>& info) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so a row called save-png would run as save_png.
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

TEST(EqtoolRoundTripTable, NamesEveryTypeTheProgramSavesAndTheTwoItOnlyExports) {
  const std::vector<round_trip_row> rows = read_table();
  // Sixteen save rows and two export rows; a line that read_table dropped shows up here.
  ASSERT_EQ(rows.size(), 18u);
  int saves = 0;
  for (const round_trip_row& row : rows) saves += row.command[0] == "save" ? 1 : 0;
  EXPECT_EQ(saves, 16);  // fifteen types, MathML as XML and as XHTML
}

TEST_F(EqtoolOpenSave, SaveTakesTheTypeFromTheNameUnlessGivenAndAppendsTheOwnExtensionToAnUnknownName) {
  const fs::path source = fixtures / "templates_fractions.qjf";
  struct row {
    std::vector<std::string> extra;
    const char* name;
    const char* written;
    std::string_view starts;
  };
  // The type decides the bytes: type 7 writes a PNG even into eq.svg. A name without an extension
  // gets the type's own, so plain with type 12 becomes plain.tex, while an unknown extension is
  // kept and .qjf follows it.
  const row rows[] = {
      {{}, "eq.png", "eq.png", "\x89PNG"},
      {{"--type", "7"}, "eq.svg", "eq.svg", "\x89PNG"},
      {{"--type", "7"}, "eq", "eq.png", "\x89PNG"},
      {{}, "longname.equation", "longname.equation.qjf", "\\INFORMATION"},
      {{}, "a.bc", "a.bc.qjf", "\\INFORMATION"},
      {{"--type", "12"}, "plain", "plain.tex", "$$"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<std::string> args = {"save", source.string(), (folder / r.name).string()};
    args.insert(args.end(), r.extra.begin(), r.extra.end());
    ASSERT_EQ(run(args), 0) << err.str();
    EXPECT_TRUE(read_bytes(folder / r.written).starts_with(r.starts));
  }
  // One past the last save type is a usage error, hence 2 and not 1.
  EXPECT_EQ(run({"save", source.string(), (folder / "x.qjf").string(), "--type", "16"}), 2);
  EXPECT_NE(err.str().find("--type needs a save type from 1 to 15"), std::string::npos);
}

TEST_F(EqtoolOpenSave, OpenReportsTheProgramsMessageAndFailsForWhatItCannotOpen) {
  EXPECT_EQ(run({"open", (folder / "missing.png").string()}), 1);
  EXPECT_NE(err.str().find("Cannot open"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder / "missing.png"));

  std::ofstream(folder / "junk.qjf") << "this is no equation";
  EXPECT_EQ(run({"open", (folder / "junk.qjf").string()}), 1);
  EXPECT_NE(err.str().find("This file has incorrect Velmorant Format."), std::string::npos);
}

}  // namespace
