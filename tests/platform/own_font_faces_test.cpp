// The program's own faces found from the font folder's family table instead of fontconfig: the
// face found must be the one fontconfig gives, and only a listed face whose file is there is found.

#include "platform/own_font_faces.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/fontconfig_fonts.h"
#include "temporary_folder.h"

namespace {

// The temporary stream is destroyed at the end of the statement, which flushes and closes the
// file, so the text is on disk before the caller's next line reads it.
void write_text(const std::filesystem::path& path, std::string_view text) { std::ofstream(path) << text; }

// Walks the generated table and asks for all four bold and italic combinations of each family,
// then compares each face found with fontconfig's answer in both directions: from family and style
// to file, and from PostScript name back to file.
TEST(OwnFontFaces, EveryListedFaceIsTheOneFontconfigGives) {
  const std::filesystem::path folder = VELMORANT_FONT_DIR;
  std::ifstream table(folder / "families.tsv");
  if (!table) GTEST_SKIP() << "no generated fonts in " << folder;
  const platform::own_font_faces own(folder);
  const platform::fontconfig_fonts fontconfig(folder);
  int found = 0;
  std::string line;
  while (std::getline(table, line)) {
    // Blank lines and # comment lines carry no family, so the header line of the table is passed
    // over here.
    if (line.empty() || line.front() == '#') continue;
    // The family is the first tab-separated field. On a line without a tab, find gives npos and
    // substr takes the whole line.
    const std::string family = line.substr(0, line.find('\t'));
    for (const bool bold : {false, true}) {
      for (const bool italic : {false, true}) {
        SCOPED_TRACE(family + (bold ? " bold" : "") + (italic ? " italic" : ""));
        const std::optional<std::filesystem::path> file = own.find(family, bold, italic);
        // A family need not list all four styles, so an empty answer is passed over rather than
        // failed; the count after the loop keeps this from hiding a lookup that finds nothing.
        if (!file) continue;
        ++found;
        const std::optional<platform::matched_font> match = fontconfig.match(family, bold, italic);
        ASSERT_TRUE(match);
        std::error_code error;
        // Compares the files themselves, not the spelling of their paths, so the two lookups may
        // name one file differently. A file that can't be examined gives false through the error
        // code instead of throwing.
        EXPECT_TRUE(std::filesystem::equivalent(*file, match->file, error)) << *file << " " << match->file;
        EXPECT_EQ(match->index, 0);
        // The file name without its extension serves as the PostScript name, as TwoWords-Bold.ttf
        // would give TwoWords-Bold.
        const std::string postscript = file->stem().string();
        EXPECT_EQ(own.find_postscript(postscript), file);
        const std::vector<std::string> named =
            fontconfig.files_with_name(platform::font_name_kind::postscript, postscript);
        // Exactly one file may carry the name: a second would make the lookup by name ambiguous,
        // and none would make front() below undefined.
        ASSERT_EQ(named.size(), 1u);
        EXPECT_TRUE(std::filesystem::equivalent(*file, named.front(), error));
      }
    }
  }
  // Without this floor the test would pass even if own.find never found a face, since the loop
  // skips empty answers.
  EXPECT_GT(found, 40);
}

TEST(OwnFontFaces, OnlyAListedStyleWhoseFileIsThereIsFound) {
  temporary_folder folder;
  write_text(folder.path() / "families.tsv",
             "# family\tglyphs\tstyles\n"
             "Two Words\tTwo Words\tregular,bold-italic,oblique\n"
             "Short line\n"
             "\n"
             "Bolder\tBolder\tbold\n");
  // The files differ from the table on purpose: the regular face is both listed and present,
  // TwoWords-Bold.ttf is present but not listed, and the listed bold-italic has no file.
  for (const char* name : {"TwoWords-Regular.ttf", "TwoWords-Bold.ttf", "Bolder-Bold.ttf"}) {
    write_text(folder.path() / name, "font");
  }
  const platform::own_font_faces own(folder.path());
  const struct {
    const char* what;
    const char* family;
    bool bold;
    bool italic;
    const char* file;  // null: not found
  } cases[] = {
      {"a listed style", "Two Words", false, false, "TwoWords-Regular.ttf"},
      {"a listed style of one word", "Bolder", true, false, "Bolder-Bold.ttf"},
      {"a listed style without its file", "Two Words", true, true, nullptr},
      {"a file of a style the table does not list", "Two Words", true, false, nullptr},
      {"a family named otherwise", "two words", false, false, nullptr},
      {"the file name for the family", "TwoWords", false, false, nullptr},
      {"a line of too few fields", "Short line", false, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::filesystem::path> file = own.find(c.family, c.bold, c.italic);
    if (c.file == nullptr) {
      // The streamed message is evaluated only when the check fails, which is when file holds a
      // value, so the dereference never meets an empty optional.
      EXPECT_FALSE(file) << *file;
    } else {
      ASSERT_TRUE(file);
      EXPECT_EQ(*file, folder.path() / c.file);
    }
  }
  EXPECT_EQ(own.find_postscript("TwoWords-Regular"), folder.path() / "TwoWords-Regular.ttf");
  EXPECT_FALSE(own.find_postscript("TwoWords-BoldItalic"));  // listed, no file
  EXPECT_FALSE(own.find_postscript("TwoWords-Bold"));        // a file, not listed
  // The name would lead out of the folder, so it must match nothing rather than be joined to the
  // folder's path.
  EXPECT_FALSE(own.find_postscript("../TwoWords-Regular"));
  EXPECT_TRUE(own.has_family("Two Words"));
  EXPECT_FALSE(own.has_family("Short line"));
  // A folder that does not exist, and below it an empty path, still give a usable object that
  // finds nothing.
  EXPECT_FALSE(platform::own_font_faces(folder.path() / "none").find("Bolder", true, false));
  EXPECT_FALSE(platform::own_font_faces({}).find("Bolder", true, false));
}

}  // namespace
