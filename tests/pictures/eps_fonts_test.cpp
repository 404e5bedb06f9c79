/*
 * Checks the way from the bytes of a font file to the font names written into a picture. The first
 * half builds tiny fonts in memory that hold nothing but a naming table and reads them back,
 * whole, collected or damaged. The second half uses a catalogue without folders, so each
 * PostScript name has to be composed from the face name and style. A last test covers the printing
 * of coordinates.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/tree/ceqn.h"
#include "pictures/eps/cepsf_fontname.h"
#include "pictures/eps/eps_export_context.h"
#include "pictures/eps/eps_fonts.h"
#include "pictures/eps/sfnt_tables.h"

namespace {

// A font file's bytes: an offset table, a "name" table record and a naming table.
struct name_entry {
  // In the naming table, platform 3 with encoding 1 is Windows Unicode and platform 1 with
  // encoding 0 is Macintosh Roman. Ids 1, 2 and 6 are the family, the subfamily and the PostScript
  // name.
  std::uint16_t platform, encoding, language, id;
  std::string text;  // stored as given (encoding 0) or as UTF-16BE of its bytes (encoding 1)
};

// Table offsets count from the start of the file and not of the face, so a face inside a
// collection needs its own position as base. The naming table follows the 12-byte header and one
// 16-byte record, hence base + 28.
std::string face_bytes(const std::vector<name_entry>& names, std::uint32_t base = 0) {
  std::string storage;
  std::string records;
  for (const name_entry& n : names) {
    std::string stored;
    for (const char c : n.text) {
      if (n.encoding == 1) stored += '\0';
      stored += c;
    }
    sfnt_put16(records, n.platform);
    sfnt_put16(records, n.encoding);
    sfnt_put16(records, n.language);
    sfnt_put16(records, n.id);
    sfnt_put16(records, static_cast<std::uint32_t>(stored.size()));
    // The offset is taken before the text is appended, so it points at the start of this string
    // within the storage.
    sfnt_put16(records, static_cast<std::uint32_t>(storage.size()));
    storage += stored;
  }
  std::string out;
  sfnt_put32(out, 0x00010000);
  sfnt_put16(out, 1);
  out.append(6, '\0');
  out += "name";
  sfnt_put32(out, 0);
  sfnt_put32(out, base + 28);
  sfnt_put32(out, 0);
  sfnt_put16(out, 0);
  sfnt_put16(out, static_cast<std::uint32_t>(names.size()));
  // Where the strings begin, counted from the start of the naming table: 6 bytes of header and 12
  // for each record, so 42 for three names.
  sfnt_put16(out, static_cast<std::uint32_t>(6 + records.size()));
  return out + records + storage;
}

std::vector<name_entry> windows_face(const std::string& family, const std::string& sub, const std::string& ps,
                                     std::uint16_t language = 0x409) {
  return {{3, 1, language, 1, family}, {3, 1, language, 2, sub}, {3, 1, language, 6, ps}};
}

TEST(FontCatalogue, PrefersMacintoshEnglishAndIgnoresOtherLanguages) {
  std::vector<name_entry> names = windows_face("Face", "Regular", "Windows-Name");
  names.push_back({1, 0, 0, 1, "Face"});
  names.push_back({1, 0, 0, 2, "Bold"});
  names.push_back({1, 0, 0, 6, "Mac-Name"});
  const auto faces = read_font_faces(face_bytes(names), "ttf");
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0]->best()->postscript, "Mac-Name");
  // The style follows the chosen Macintosh names too: their "Bold" gives 1, where the Windows
  // "Regular" would give 0.
  EXPECT_EQ(faces[0]->style(), 1);

  const auto japanese = read_font_faces(face_bytes(windows_face("Face", "Regular", "J", 0x411)), "ttf");
  ASSERT_EQ(japanese.size(), 1u);
  // The face itself is still returned, but it has no usable names, so callers must expect a null
  // best().
  EXPECT_EQ(japanese[0]->best(), nullptr);
}

TEST(FontCatalogue, ACollectionGivesItsFirstTenFaces) {
  std::string file = "ttcf";
  sfnt_put32(file, 0x00010000);
  sfnt_put32(file, 12);
  // The collection header takes 12 bytes and the twelve offsets 4 bytes each, so the first face
  // starts at 60. It is 92 bytes long, which puts the second at 152.
  const std::uint32_t header = 12 + 4 * 12;
  std::vector<std::string> faces;
  std::uint32_t offset = header;
  for (int i = 0; i < 12; ++i) {
    faces.push_back(face_bytes(windows_face("F" + std::to_string(i), "Regular", "P" + std::to_string(i)), offset));
    sfnt_put32(file, offset);
    offset += static_cast<std::uint32_t>(faces.back().size());
  }
  for (const std::string& f : faces) file += f;
  const auto read = read_font_faces(file, "ttc");
  ASSERT_EQ(read.size(), 10u);
  EXPECT_EQ(read[9]->best()->postscript, "P9");
  EXPECT_TRUE(read_font_faces(file, "otf").empty());
  // The first 30 bytes hold four whole offsets, and all of them point past the end.
  EXPECT_TRUE(read_font_faces(file.substr(0, 30), "ttc").size() < 10);
}

TEST(FontCatalogue, TruncatedOrHostileTablesAddNothing) {
  const std::string good = face_bytes(windows_face("Face", "Regular", "Name"));
  for (std::size_t cut = 0; cut < good.size(); cut += 7) {
    const auto faces = read_font_faces(good.substr(0, cut), "ttf");
    // A cut font may give no face at all, but a face that is returned must have its names.
    for (const auto& f : faces) EXPECT_NE(f->best(), nullptr);
  }
  std::string lying = good;
  lying[4] = '\xFF';  // 65535 tables
  lying[5] = '\xFF';
  EXPECT_NO_THROW(read_font_faces(lying, "ttf"));
}

// The context is built from the equation and the catalogue, so it has to be declared after them.
// Each test gets a new fixture and starts with empty name lists.
class EpsFontNames : public testing::Test {
 protected:
  ceqn eqn{nullptr};
  cepsf_fontname catalogue{{}};
  eps_export_context ctx{eqn, eps_options{}, catalogue};
};

TEST_F(EpsFontNames, UnknownFacesGetComposedNamesListedOnce) {
  struct row {
    std::string face;
    int style;
    std::string name;
  };
  const row rows[] = {
      {"Times New Roman", 3, "TimesNewRoman-BoldItalic"},
      {"Times New Roman", 3, "TimesNewRoman-BoldItalic"},
      {"Times New Roman", 0, "TimesNewRoman"},
      {"Arial Bold", 1, "ArialBold"},
      {"Symbol", 2, "Symbol-Italic"},
  };
  // Spaces are dropped and the style is added, except where the name already ends in it: "Arial
  // Bold" in style 1 stays ArialBold. The repeated first row adds nothing, so five requests leave
  // four names, listed in order of first use.
  for (const row& r : rows) EXPECT_EQ(eps_postscript_font_name(ctx, r.face, r.style), r.name);
  EXPECT_EQ(ctx.composed.size(), 4u);
  EXPECT_EQ(ctx.document_fonts,
            (std::vector<std::string>{"TimesNewRoman-BoldItalic", "TimesNewRoman", "ArialBold", "Symbol-Italic"}));
  EXPECT_EQ(eps_composed_names_text(ctx.composed), "Arial Bold -Bold; Symbol -Italic; Times New Roman -BoldItalic");
}

// A face name from a document keeps only what a PostScript name may hold, so it cannot close the
// name and write PostScript of its own into the picture.
TEST_F(EpsFontNames, ComposedNamesDropDelimitersAndControlCharacters) {
  // Commas and full stops are ordinary characters in a PostScript name and stay, so
  // "../../etc/passwd" loses only its slashes.
  const struct {
    std::string face;
    std::string name;
  } rows[] = {
      {"Face, with (parts)", "Face,withparts"},
      {"A) show (B", "AshowB"},
      {"../../etc/passwd", "....etcpasswd"},
      {"Bad%{x}[y]<z>\r\tname\x80", "Badxyzname"},
  };
  for (const auto& r : rows) EXPECT_EQ(eps_postscript_font_name(ctx, r.face, 0), r.name) << r.face;
}

TEST(EpsNumbers, PrintInTheCLocaleWithThreeDecimals) {
  struct row {
    double units;
    const char* text;
  };
  // 32 units make one point, so 1 unit is 0.03125 and prints as 0.031. The last row would show a
  // thousands separator.
  const row rows[] = {{0, "0.000"}, {32, "1.000"}, {-16, "-0.500"}, {1, "0.031"}, {100000, "3125.000"}};
  for (const row& r : rows) {
    std::string out;
    append_points(out, r.units);
    EXPECT_EQ(out, r.text);
  }
}

}  // namespace
