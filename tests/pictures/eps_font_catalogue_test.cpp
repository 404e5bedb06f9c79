/*
 * Checks how a font catalogue finds faces in the folders it is given, by family and style or by
 * PostScript name. Each catalogue is built from a folder list and then asked, and the answers are
 * compared with known names and file paths. The first test reads the fonts where they are; the
 * other two build temporary folders, so that they decide which files exist and in which order they
 * are found. These folders are removed at the end of the test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pictures/eps/cepsf_fontname.h"

namespace {

namespace fs = std::filesystem;

const fs::path own_fonts = VELMORANT_FONT_DIR;
const fs::path system_fonts = "/usr/share/fonts";

TEST(FontCatalogue, AnswersFacesOfItsFoldersOnly) {
  struct lookup_case {
    const char* what;
    std::vector<fs::path> folders;
    std::string face;
    // The style is a sum of bits: 1 for bold and 2 for italic, so 3 is bold italic and 0 the
    // regular face.
    int style;
    bool found;
    std::string postscript;
  };
  const lookup_case cases[] = {
      {"a face of the program", {own_fonts}, "QJBinary", 0, true, "QJBinary-Regular"},
      {"its bold style", {own_fonts}, "QJBinary", 1, true, "QJBinary-Bold"},
      {"its bold italic style", {own_fonts}, "QJBinary", 3, true, "QJBinary-BoldItalic"},
      {"the family compared exactly", {own_fonts}, "qjbinary", 0, false, ""},
      {"an installed face outside the folders", {own_fonts}, "DejaVu Sans", 0, false, ""},
      {"an installed face inside them", {own_fonts, system_fonts}, "Liberation Serif", 0, true, "LiberationSerif"},
      {"its italic style", {own_fonts, system_fonts}, "Liberation Serif", 2, true, "LiberationSerif-Italic"},
      {"a face nobody has", {own_fonts, system_fonts}, "Not A Face At All", 0, false, ""},
      {"no folders", {}, "QJBinary", 0, false, ""},
  };
  for (const lookup_case& c : cases) {
    SCOPED_TRACE(c.what);
    cepsf_fontname catalogue(c.folders);
    // The starting value shows that a failed lookup leaves the caller's string as it was, rather
    // than clearing it.
    std::string name = "untouched";
    ASSERT_EQ(catalogue.find_postscript_name(c.face, c.style, name), c.found);
    EXPECT_EQ(name, c.found ? c.postscript : "untouched");
    // Asked again, the catalogue gives the same answer from what it has read.
    EXPECT_EQ(catalogue.find_postscript_name(c.face, c.style, name), c.found);
    if (!c.found) continue;
    // Goes the other way, from the PostScript name back to the face, which must list the family
    // that was asked for.
    const cepsf_fontinfo* const face = catalogue.find_postscript_face(c.postscript);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->has_family(c.face));
  }
}

// Two folders that hold the same font: the first folder named wins, as a scan in folder order
// finds it first.
TEST(FontCatalogue, TheFirstFolderHoldingAFaceWins) {
  // The process id keeps test runs at the same time out of each other's folders. Whatever an
  // earlier process with the same id left is removed first, because copy_file fails when the
  // target exists.
  const fs::path root = fs::temp_directory_path() / ("velmorant_font_catalogue_" + std::to_string(getpid()));
  const fs::path first = root / "first";
  // The catalogue is given "second" and not "nested", so the font is found only if the search goes
  // down into subfolders.
  const fs::path second = root / "second" / "nested";
  fs::remove_all(root);
  for (const fs::path& folder : {first, second}) {
    fs::create_directories(folder);
    fs::copy_file(own_fonts / "QJBinary-Regular.ttf", folder / "QJBinary-Regular.ttf");
  }
  struct order_case {
    std::vector<fs::path> folders;
    fs::path expected;
  };
  // Both cases use the same files and change only the order of the folders, so the result cannot
  // come from sorted paths or from the order in which the files were made.
  const order_case cases[] = {
      {{first, root / "second"}, first / "QJBinary-Regular.ttf"},
      {{root / "second", first}, second / "QJBinary-Regular.ttf"},
  };
  for (const order_case& c : cases) {
    cepsf_fontname catalogue(c.folders);
    const cepsf_fontinfo* const face = catalogue.find_postscript_face("QJBinary-Regular");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->file, c.expected);
    // Only the regular file was copied, so the bold face must stay unknown even though the
    // program's own folder may hold it.
    EXPECT_EQ(catalogue.find_postscript_face("QJBinary-Bold"), nullptr);
  }
  fs::remove_all(root);
}

// The program's own faces are found from its folder's family table without fontconfig: they must
// be the faces a scan of the same files finds. A table that names a file for a face the file does
// not hold only misleads the shortcut, never the answer.
TEST(FontCatalogue, TheOwnFaceTableGivesTheFacesTheScanFinds) {
  const fs::path root = fs::temp_directory_path() / ("velmorant_own_faces_" + std::to_string(getpid()));
  const fs::path scanned = root / "scanned";
  const fs::path misled = root / "misled";
  fs::remove_all(root);
  fs::create_directories(scanned);
  fs::create_directories(misled);
  const std::vector<std::string> families = {"QJBinary", "VUZezazarIve"};
  for (const std::string& family : families) {
    for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"}) {
      const std::string file = family + "-" + style + ".ttf";
      // A family need not have all four styles, so absent files are passed over. Only the fonts
      // are copied and not the table, which leaves this catalogue nothing but the font files to go
      // by.
      if (fs::exists(own_fonts / file)) fs::copy_file(own_fonts / file, scanned / file);
    }
  }
  cepsf_fontname own({own_fonts});
  cepsf_fontname scan({scanned});
  for (const std::string& family : families) {
    for (int style = 0; style < 4; ++style) {
      SCOPED_TRACE(family + " " + std::to_string(style));
      std::string own_name;
      std::string scanned_name;
      // Both catalogues must agree on failure too. For a style that neither finds, both names stay
      // empty and there is no face to compare.
      ASSERT_EQ(own.find_postscript_name(family, style, own_name),
                scan.find_postscript_name(family, style, scanned_name));
      EXPECT_EQ(own_name, scanned_name);
      if (own_name.empty()) continue;
      const cepsf_fontinfo* const own_face = own.find_postscript_face(own_name);
      const cepsf_fontinfo* const scanned_face = scan.find_postscript_face(own_name);
      ASSERT_TRUE(own_face != nullptr && scanned_face != nullptr);
      // The file is named after the PostScript name, as in QJBinary-Bold.ttf. The catalogue's path
      // is in normal form, so the expected one is brought into that form as well.
      EXPECT_EQ(own_face->file, fs::path(own_fonts / (own_name + ".ttf")).lexically_normal());
      EXPECT_EQ(own_face->file.filename(), scanned_face->file.filename());
      EXPECT_EQ(own_face->index, scanned_face->index);
    }
  }
  // The table promises a family "Liar", but the file under that name is a copy of
  // QJBinary-Regular. The unnamed stream is destroyed at the end of the statement, so the table is
  // written and closed before the catalogue reads it.
  std::ofstream(misled / "families.tsv") << "Liar\tLiar\tregular\n";
  fs::copy_file(own_fonts / "QJBinary-Regular.ttf", misled / "Liar-Regular.ttf");
  cepsf_fontname liar({misled});
  std::string name;
  EXPECT_FALSE(liar.find_postscript_name("Liar", 0, name));
  EXPECT_EQ(liar.find_postscript_face("Liar-Regular"), nullptr);
  // The file is still found under the name stored inside it, which shows that the wrong table
  // entry does not hide it.
  const cepsf_fontinfo* const held = liar.find_postscript_face("QJBinary-Regular");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->file.filename(), "Liar-Regular.ttf");
  fs::remove_all(root);
}

}  // namespace
