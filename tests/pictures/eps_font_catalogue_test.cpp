#include "pictures/eps/cepsf_fontname.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path own_fonts = VELMORANT_FONT_DIR;
const fs::path system_fonts = "/usr/share/fonts";

TEST(FontCatalogue, AnswersFacesOfItsFoldersOnly) {
  struct lookup_case {
    const char* what;
    std::vector<fs::path> folders;
    std::string face;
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
    std::string name = "untouched";
    ASSERT_EQ(catalogue.find_postscript_name(c.face, c.style, name), c.found);
    EXPECT_EQ(name, c.found ? c.postscript : "untouched");
    // Asked again, the catalogue gives the same answer from what it has read.
    EXPECT_EQ(catalogue.find_postscript_name(c.face, c.style, name), c.found);
    if (!c.found) continue;
    const cepsf_fontinfo* const face = catalogue.find_postscript_face(c.postscript);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->has_family(c.face));
  }
}

// Two folders that hold the same font: the first folder named wins, as a scan in folder order
// finds it first.
TEST(FontCatalogue, TheFirstFolderHoldingAFaceWins) {
  const fs::path root = fs::temp_directory_path() / ("velmorant_font_catalogue_" + std::to_string(getpid()));
  const fs::path first = root / "first";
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
  const order_case cases[] = {
      {{first, root / "second"}, first / "QJBinary-Regular.ttf"},
      {{root / "second", first}, second / "QJBinary-Regular.ttf"},
  };
  for (const order_case& c : cases) {
    cepsf_fontname catalogue(c.folders);
    const cepsf_fontinfo* const face = catalogue.find_postscript_face("QJBinary-Regular");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->file, c.expected);
    EXPECT_EQ(catalogue.find_postscript_face("QJBinary-Bold"), nullptr);
  }
  fs::remove_all(root);
}

}  // namespace
