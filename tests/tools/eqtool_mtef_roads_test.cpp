// MathType files as they are on disk, through both roads of the tool: `import --from mtef` (the
// direct reader into the own text) and `convert --from mtef` (the reader into the conversion
// tree). Both take a file or both refuse it, with the same reason; where both take one of
// MathType's own objects, the MathML of the two carries the same characters.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "convert/mathtype/mathml_tokens.h"
#include "convert/word/compound_file_builder.h"
#include "eqtool_test_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path project = fs::path(VELMORANT_TEST_DATA) / ".." / "..";

fs::path corpora() {
  if (const char* given = std::getenv("VELMORANT_CORPORA")) return given;
  return project / ".." / "shared" / "corpora";
}

struct road {
  bool ok = false;
  std::string mathml;  // the error text when not ok
};

class EqtoolMtefRoads : public eqtool_fixture {
 protected:
  road direct(const fs::path& file) {
    if (run({"import", "--from", "mtef", file.string(), "--fixed-date"}) != 0) return {false, err.str()};
    const fs::path document = folder / "direct.qjf";
    std::ofstream(document, std::ios::binary) << out.str();
    if (run({"convert", "--to", "mathml", document.string()}) != 0) return {false, "no MathML: " + err.str()};
    return {true, out.str()};
  }

  road tree(const fs::path& file) {
    if (run({"convert", "--from", "mtef", "--to", "mathml", file.string()}) != 0) return {false, err.str()};
    return {true, out.str()};
  }

  fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const fs::path file = folder / name;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return file;
  }
};

std::vector<fs::path> files_in(const fs::path& top, const std::set<std::string>& extensions) {
  std::set<fs::path> found;
  if (!fs::exists(top)) return {};
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    if (entry.is_regular_file() && (extensions.empty() || extensions.contains(entry.path().extension().string()))) {
      found.insert(entry.path());
    }
  }
  return {found.begin(), found.end()};
}

// An equation object as a .docx holds it: the "Equation Native" stream, a 28-byte header and then
// the MTEF.
std::vector<std::uint8_t> equation_object(const std::vector<std::uint8_t>& mtef) {
  std::vector<std::uint8_t> native(28, 0);
  compound_test::put_u16(native, 0, 28);
  compound_test::put_u32(native, 8, static_cast<std::uint32_t>(mtef.size()));
  native.insert(native.end(), mtef.begin(), mtef.end());
  compound_test::builder object;
  object.stream(0, u"\x01" u"CompObj", std::vector<std::uint8_t>(20, 1));
  object.stream(0, u"Equation Native", native);
  return object.build();
}

TEST_F(EqtoolMtefRoads, EveryFixtureAndPublicObjectGoesBothRoadsAlike) {
  std::vector<fs::path> files = files_in(project / "fuzz" / "corpus" / "mtef_import_fuzz", {});
  for (const fs::path& seed : files_in(project / "fuzz" / "corpus" / "cml_math_type_fuzz", {})) files.push_back(seed);
  const std::vector<fs::path> public_files = files_in(corpora() / "mtef", {".bin", ".eps"});
  files.insert(files.end(), public_files.begin(), public_files.end());
  ASSERT_GE(files.size(), 20u);
  int public_taken = 0;
  for (const fs::path& file : files) {
    const std::string name = file.parent_path().filename().string() + "/" + file.filename().string();
    const road by_import = direct(file);
    const road by_convert = tree(file);
    ASSERT_EQ(by_import.ok, by_convert.ok) << name << "\nimport: " << by_import.mathml << "\nconvert: " << by_convert.mathml;
    if (!by_import.ok) {
      // Both roads refuse with one reason: what the file was found to be, or what is wrong with
      // its MathType data.
      const bool not_mathtype = by_import.mathml.find("not MathType data: ") != std::string::npos;
      const bool illegal = by_import.mathml.ends_with(": cannot import: Illegal MTEF format\n");
      EXPECT_TRUE(not_mathtype || illegal) << name << ": " << by_import.mathml;
      EXPECT_EQ(by_import.mathml, by_convert.mathml) << name;
      continue;
    }
    // The hand-made seeds hold records MathType does not write in that place (embellishments on
    // their own, explicit fonts without definitions); only MathType's own objects must read alike.
    if (std::find(public_files.begin(), public_files.end(), file) == public_files.end()) continue;
    ++public_taken;
    const std::u32string expected = token_texts(by_import.mathml);
    const std::u32string actual = token_texts(by_convert.mathml);
    EXPECT_EQ(shown(actual), shown(expected)) << name;
  }
  if (!public_files.empty()) {
    EXPECT_EQ(public_taken, 72) << "69 equation objects and 3 EPS files";
  }
}

// What is no MathType data is refused by both roads with one message that names what was found.
TEST_F(EqtoolMtefRoads, AFileWithoutMathTypeDataIsNamedByBothRoads) {
  compound_test::builder document;
  document.stream(0, u"WordDocument", std::vector<std::uint8_t>(600, 7));
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* found;
  } cases[] = {
      {"empty.bin", {}, "an empty file"},
      {"word.doc", document.build(), "an OLE compound file without an \"Equation Native\" stream"},
      {"broken.bin", {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1, 0, 0}, "a damaged OLE compound file"},
      {"picture.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}, "a PNG picture"},
      {"document.qjf", {'\\', 'I', 'N', 'F', 'O', 'R', 'M', 'A', 'T', 'I', 'O', 'N', '\r', '\n'}, "an own-text document"},
      {"note.txt", {'x', ' ', '=', ' ', '1', '/', '2', '\n'}, "text without MathType translator text"},
      {"page.ps", {'%', '!', 'P', 'S', '-', 'A', 'd', 'o', 'b', 'e', '\n'}, "PostScript without MathType translator text"},
      {"data.bin", {0x07, 0x08, 0x09, 0xFF}, "binary data that is no MathType data (it starts 07 08 09 FF)"},
  };
  for (const auto& c : cases) {
    const fs::path file = write(c.name, c.bytes);
    const std::string expected = "eqtool: " + file.string() + ": not MathType data: " + c.found;
    const road by_import = direct(file);
    const road by_convert = tree(file);
    EXPECT_FALSE(by_import.ok) << c.name;
    EXPECT_FALSE(by_convert.ok) << c.name;
    EXPECT_TRUE(by_import.mathml.starts_with(expected)) << by_import.mathml;
    EXPECT_TRUE(by_convert.mathml.starts_with(expected)) << by_convert.mathml;
  }
}

// An equation object made here from MTEF that the public objects do not show: MTEF 3 of
// MathType itself (product 0), which the wrapper search alone would not take.
TEST_F(EqtoolMtefRoads, AnEquationObjectOfMtefThreeGoesBothRoads) {
  // MTEF 3, Windows, MathType 3: a line holding x.
  const fs::path file = write("oleObject1.bin", equation_object({3, 1, 0, 3, 0, 1, 0x02, 0x83, 'x', 0, 0, 0}));
  const road by_import = direct(file);
  const road by_convert = tree(file);
  ASSERT_TRUE(by_import.ok) << by_import.mathml;
  ASSERT_TRUE(by_convert.ok) << by_convert.mathml;
  EXPECT_EQ(shown(token_texts(by_import.mathml)), "x");
  EXPECT_EQ(shown(token_texts(by_convert.mathml)), "x");
}

}  // namespace
