// The EPS-to-PDF converter over small EPS texts of the kinds the EPS writer makes: what each
// construct draws (rendered with pdftoppm when it is installed), the page size, the data block,
// and the failures it must report instead of writing a wrong picture.

#include <gtest/gtest.h>

#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "eps_test_support.h"
#include "pictures/pdf/ceps_pdf_converter.h"
#include "pictures/eps/cepsf_fontname.h"
#include "pictures/pdf/pdf_errors.h"
#include "pictures/pdf/pdf_fonts.h"
#include "picture_test_files.h"
#include "real_font_services.h"
#include "truetype_tables.h"

namespace {

// 1 inch high and 2 wide: a page of 146 by 74 points.
constexpr std::string_view header_head =
    "%!PS-Adobe-3.0 EPSF-3.0\r%%Creator: Velmorant Solo Win v8.42\r%%Title: Velmorant Equation EPS\r"
    "%%CreationDate: 2026.1.1\r%%DocumentFonts: VUZezazarIve-Regular\r%%+ LiberationSerif-Regular\r"
    "%%Dimensions: H=1.0000in, W=2.0000in\r";
constexpr std::string_view data_block = "%%QJFDataBegin\r%% abc\r%%QJFDataEnd\r";
constexpr std::string_view header_tail = "%%EndComments\r";

std::string full_header() { return std::string(header_head) + std::string(data_block) + std::string(header_tail); }

class PdfConverter : public testing::Test {
 protected:
  cepsf_fontname catalogue{{VELMORANT_FONT_DIR, "/usr/share/fonts/truetype/liberation"}};
  pdf_font_catalogue fonts{catalogue, VELMORANT_FONT_DIR};
  picture_folder folder;

  int convert(std::string header, std::string body, std::string& pdf) {
    ceps_pdf_converter converter(std::move(header), std::move(body), fonts);
    const bool ok = converter.convert(pdf);
    EXPECT_EQ(ok, converter.error_code() == 0);
    return converter.error_code();
  }
};

// The grey levels of a PDF rendered at 72 dpi: one pixel a point, the page's top left at 0, 0.
struct rendering {
  int width = 0;
  int height = 0;
  std::vector<int> grey;
  bool ink(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && grey[y * width + x] < 128; }
  // The columns that hold ink, first and last; -1, -1 without ink.
  std::pair<int, int> ink_columns() const {
    int first = -1;
    int last = -1;
    for (int x = 0; x < width; ++x) {
      for (int y = 0; y < height; ++y) {
        if (!ink(x, y)) continue;
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
    return {first, last};
  }
  // The rows that hold ink, first and last; -1, -1 without ink.
  std::pair<int, int> ink_rows() const {
    int first = -1;
    int last = -1;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (!ink(x, y)) continue;
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
    return {first, last};
  }
};

struct surface_deleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

rendering render(const picture_folder& folder, const std::string& pdf, int dpi = 72) {
  write_bytes(folder / "in.pdf", pdf);
  rendering out;
  if (run_quietly("pdftoppm -r " + std::to_string(dpi) + " -png -singlefile " + (folder / "in.pdf").string() + " " +
                  (folder / "out").string()) != 0) {
    return out;
  }
  const std::unique_ptr<cairo_surface_t, surface_deleter> s(
      cairo_image_surface_create_from_png((folder / "out.png").string().c_str()));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return out;
  cairo_surface_t* const image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(s.get()),
                                                            cairo_image_surface_get_height(s.get()));
  cairo_t* const cr = cairo_create(image);
  cairo_set_source_surface(cr, s.get(), 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(image);
  out.width = cairo_image_surface_get_width(image);
  out.height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* const data = cairo_image_surface_get_data(image);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const auto* px = reinterpret_cast<const std::uint32_t*>(data + y * stride) + x;
      out.grey.push_back(static_cast<int>(((*px >> 16) & 0xFF) + ((*px >> 8) & 0xFF) + (*px & 0xFF)) / 3);
    }
  }
  cairo_surface_destroy(image);
  return out;
}

TEST_F(PdfConverter, TheDimensionsGiveThePageAndTheDataBlockIsAppended) {
  std::string pdf;
  ASSERT_EQ(convert(full_header(), "0 0 1 1 BUZ0line\r", pdf), 0);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 146 74 ]"), std::string::npos);
  EXPECT_TRUE(std::string_view(pdf).starts_with("%PDF-"));
  // The block follows the library's end of file, and the end of file follows it again.
  const std::size_t block = pdf.find("%%EOF\n%%QJFDataBegin\r%% abc\r%%QJFDataEnd\nstartxref\n");
  ASSERT_NE(block, std::string::npos);
  const std::size_t first_tail = pdf.rfind("startxref\n", block);
  EXPECT_EQ(pdf.substr(pdf.rfind("startxref\n")), pdf.substr(first_tail, block + 6 - first_tail));
  EXPECT_NE(pdf.find("Velmorant Solo Win v8.42"), std::string::npos);
}

// The embedded font programs of a PDF, each inflated, with the length its stream declares.
struct font_program {
  std::size_t declared = 0;
  std::string inflated;
  bool operator==(const font_program&) const = default;
};

std::vector<font_program> font_programs(const std::string& pdf) {
  constexpr std::string_view length = "/Length1 ";
  constexpr std::string_view start = "/Length2 0\n/Length3 0\n/Filter [ /FlateDecode ]\n>>\nstream\r\n";
  std::vector<font_program> programs;
  for (std::size_t at = pdf.find(length); at != std::string::npos; at = pdf.find(length, at + 1)) {
    font_program program;
    program.declared = std::stoul(pdf.substr(at + length.size()));
    const std::size_t begin = pdf.find(start, at);
    const std::size_t end = pdf.find("\nendstream", begin);
    if (begin == std::string::npos || end == std::string::npos) return {};
    const std::string deflated = pdf.substr(begin + start.size(), end - begin - start.size());
    program.inflated.resize(program.declared + 1);
    uLongf size = static_cast<uLongf>(program.inflated.size());
    if (uncompress(reinterpret_cast<Bytef*>(program.inflated.data()), &size,
                   reinterpret_cast<const Bytef*>(deflated.data()), static_cast<uLong>(deflated.size())) != Z_OK) {
      return {};
    }
    program.inflated.resize(size);
    programs.push_back(std::move(program));
  }
  return programs;
}

// A picture embeds the subset of each font its text uses; the process reuses the deflated subsets
// of pictures before. Each picture must carry the programs of its own glyphs, whatever pictures
// came between, and a picture made again is the same file. Double-byte text embeds a third
// font, of the double-byte face.
TEST_F(PdfConverter, EachPictureCarriesTheFontProgramsOfItsOwnGlyphs) {
  const struct {
    const char* what;
    const char* first;
    const char* other;
    std::size_t programs;
  } cases[] = {
      {"Latin text", "(I) 10 50 BUZ0sh\r", "(Wq) 10 50 BUZ0sh\r", 2},
      {"double-byte text", "<B0A1> 10 50 BUZ0sh\r", "<B0A2B0A3> 10 50 BUZ0sh\r", 3},
  };
  const std::string font = "24 /LiberationSerif-Regular BUZ0sf\r";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string first;
    std::string other;
    std::string again;
    ASSERT_EQ(convert(full_header(), font + c.first, first), 0);
    ASSERT_EQ(convert(full_header(), font + c.other, other), 0);
    ASSERT_EQ(convert(full_header(), font + c.first, again), 0);
    EXPECT_EQ(again, first);
    const std::vector<font_program> first_programs = font_programs(first);
    const std::vector<font_program> other_programs = font_programs(other);
    // The two fonts the header lists, and the double-byte face.
    ASSERT_EQ(first_programs.size(), c.programs);
    ASSERT_EQ(other_programs.size(), c.programs);
    for (const std::vector<font_program>* programs : {&first_programs, &other_programs}) {
      for (const font_program& program : *programs) EXPECT_EQ(program.inflated.size(), program.declared);
    }
    EXPECT_NE(first_programs, other_programs);
  }
}

// The process keeps a font file's bytes while the file stays as it was. A file cut short after the
// catalogue read it fails the picture and leaves none, whether the library finds it short while
// loading it or only as it writes the program; the whole file again gives the picture it gave
// before.
TEST(PdfConverterFontFiles, AFontFileChangedOnDiskIsReadAgain) {
  picture_folder folder;
  const std::filesystem::path font = folder / "serif.ttf";
  const std::string whole = read_bytes(std::filesystem::path(VELMORANT_FONT_DIR) / "QJCenturyOld-Regular.ttf");
  ASSERT_GT(whole.size(), 1000u);
  write_bytes(font, whole);
  cepsf_fontname catalogue{{folder.path()}};
  pdf_font_catalogue fonts{catalogue, VELMORANT_FONT_DIR};
  const cepsf_fontinfo* const face = catalogue.find_postscript_face("QJCenturyOld-Regular");
  ASSERT_NE(face, nullptr);
  const std::string header =
      "%!PS-Adobe-3.0 EPSF-3.0\r%%DocumentFonts: QJCenturyOld-Regular\r"
      "%%Dimensions: H=1.0000in, W=2.0000in\r" +
      std::string(data_block) + std::string(header_tail);
  const std::string body = "24 /QJCenturyOld-Regular BUZ0sf\r(Ab) 10 50 BUZ0sh\r";
  const auto convert = [&](std::string& pdf) {
    ceps_pdf_converter converter(header, body, fonts);
    const bool ok = converter.convert(pdf);
    EXPECT_EQ(ok, converter.error_code() == 0);
    return converter.error_code();
  };
  std::string first;
  ASSERT_EQ(convert(first), 0);
  const struct {
    std::size_t cut;
    int code;
  } cuts[] = {{0, pdf_error_library}, {12, pdf_error_library}, {whole.size() / 2, pdf_error_font}};
  for (const auto& c : cuts) {
    SCOPED_TRACE(c.cut);
    write_bytes(font, std::string_view(whole).substr(0, c.cut));
    std::string pdf = "old";
    EXPECT_EQ(convert(pdf), c.code);
    EXPECT_EQ(pdf, "");
  }
  write_bytes(font, whole);
  std::string again;
  ASSERT_EQ(convert(again), 0);
  EXPECT_EQ(again, first);
}

// The process parses a face once and copies the parse into every later picture: a later picture
// is the one a fresh parse of the same file gives, whatever glyphs the pictures before it used.
// Each face is copied into folders of its own, so that the first picture of each parses it.
TEST(PdfConverterFontFiles, AFaceParsedBeforeGivesThePictureAFreshParseGives) {
  const struct {
    const char* postscript;
    std::filesystem::path file;
  } faces[] = {
      {"QJCenturyOld-Regular", std::filesystem::path(VELMORANT_FONT_DIR) / "QJCenturyOld-Regular.ttf"},
      {"LiberationSerif-Regular", "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf"},
  };
  for (const auto& face : faces) {
    SCOPED_TRACE(face.postscript);
    if (!std::filesystem::exists(face.file)) continue;
    const std::string bytes = read_bytes(face.file);
    const std::string header = "%!PS-Adobe-3.0 EPSF-3.0\r%%DocumentFonts: " + std::string(face.postscript) +
                               "\r%%Dimensions: H=1.0000in, W=2.0000in\r" + std::string(data_block) +
                               std::string(header_tail);
    const std::string font = "24 /" + std::string(face.postscript) + " BUZ0sf\r";
    // The pictures of a fresh copy of the file, in turn.
    const auto pictures = [&](std::initializer_list<const char*> texts) {
      picture_folder folder;
      write_bytes(folder / face.file.filename().string(), bytes);
      cepsf_fontname catalogue{{folder.path()}};
      pdf_font_catalogue fonts{catalogue, folder.path()};
      std::vector<std::string> made;
      for (const char* const text : texts) {
        ceps_pdf_converter converter(header, font + "(" + text + ") 10 50 BUZ0sh\r", fonts);
        made.emplace_back();
        EXPECT_TRUE(converter.convert(made.back())) << converter.error_text();
      }
      return made;
    };
    const std::vector<std::string> in_turn = pictures({"Ab", "Ab", "xyz"});
    ASSERT_EQ(in_turn.size(), 3u);
    ASSERT_FALSE(in_turn[0].empty());
    EXPECT_EQ(in_turn[1], in_turn[0]);
    EXPECT_EQ(in_turn[2], pictures({"xyz"}).front());
  }
}

// Each construct of the EPS writer, with a point where it must leave ink and one where it must
// not. A body point (x, y) lands on pixel (x + 1, y + 1).
struct drawn_case {
  const char* what;
  const char* body;
  int ink_x, ink_y;
  int blank_x, blank_y;
};

constexpr drawn_case drawn_cases[] = {
    {"filled rectangle", "10 10 30 30 BUZ0line\r", 20, 20, 40, 20},
    {"framed-box polygon as a filled path",
     "newpath\r10 10 moveto\r60 10 lineto\r60 40 lineto\rclosepath\rclosepath fill\r", 55, 15, 15, 35},
    {"filled ellipse", "30 30 20 10 0 360 BUZ0ovalfill\r", 46, 31, 31, 45},
    {"filled rounded rectangle, two blanks before the name", "10 10 50 30 12 12  BUZ0rrectfill\r", 35, 25, 11, 11},
    {"stroked rounded rectangle keeps its corners round", "2.000 10 10 50 30 12 12 BUZ0rrect\r", 36, 11, 11, 11},
    {"stroked line", "0 setlinecap 0 setlinejoin\r10 10 70 10 2 BUZ0slash\r", 41, 11, 41, 20},
    {"angle", "1 setlinecap 1 setlinejoin\r10 50 40 10 70 50 2 BUZ0angle\r", 41, 11, 41, 40},
    {"stroked ellipse", "20 15 40 30 2 BUZ0ellipse\r", 61, 31, 41, 31},
    {"stroked arc through the path operators",
     "newpath 10.000 30.000 moveto\rmatrix currentmatrix 30.000 30.000 translate 20.000 20.000 scale 0 0 1 "
     "180.000 0.000 arcn setmatrix\r2.000 setlinewidth stroke\r",
     31, 51, 31, 11},
    {"grestore brings back the colour gsave kept",
     "gsave  %%%% \r1 setgray\r0 0 100 70 BUZ0line\rgrestore\r20 20 30 30 BUZ0line\r", 25, 25, 60, 40},
    {"a grey fill", "0.4 setgray\r10 10 30 30 BUZ0line\r", 20, 20, 50, 50},
    {"a CMYK black", "0 0 0 1 setcmykcolor\rfalse setoverprint\r10 10 30 30 BUZ0line\r", 20, 20, 50, 50},
};

TEST_F(PdfConverter, EveryConstructOfTheWriterIsDrawn) {
  if (!have_program("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  for (const drawn_case& c : drawn_cases) {
    SCOPED_TRACE(c.what);
    std::string pdf;
    ASSERT_EQ(convert(full_header(), c.body, pdf), 0);
    const rendering page = render(folder, pdf);
    ASSERT_EQ(page.width, 146);
    ASSERT_EQ(page.height, 74);
    EXPECT_TRUE(page.ink(c.ink_x, c.ink_y));
    EXPECT_FALSE(page.ink(c.blank_x, c.blank_y));
  }
}

// Text: the ink of a run is compared with the ink of its first character alone.
struct text_case {
  const char* what;
  const char* first_alone;
  const char* run;
};

constexpr text_case text_cases[] = {
    {"every character of a string", "(I) 10 50 BUZ0sh\r", "(IIII) 10 50 BUZ0sh\r"},
    {"a blank inside a string", "(I) 10 50 BUZ0sh\r", "(I  I) 10 50 BUZ0sh\r"},
    {"octal escapes", "(\\111) 10 50 BUZ0sh\r", "(\\111\\40\\111) 10 50 BUZ0sh\r"},
    {"glyph names only the second list has",
     "[/onehalf] 10 50 BUZ0gsh\r", "[/onehalf/multiply/onequarter] 10 50 BUZ0gsh\r"},
    {"glyph names of accented letters", "[/eacute] 10 50 BUZ0gsh\r", "[/eacute/Adieresis/ccedilla] 10 50 BUZ0gsh\r"},
    {"a font scaled across", "(I) 10 50 BUZ0sh\r", "24 3000.000 1000.000 /LiberationSerif-Regular BUZ0vsf\r(I) 10 50 BUZ0sh\r"},
};

TEST_F(PdfConverter, TextIsDrawnWhole) {
  if (!have_program("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  for (const char* const font : {"24 /LiberationSerif-Regular BUZ0sf\r", "24 /VUZezazarIve-Regular BUZ0sf\r"}) {
    for (const text_case& c : text_cases) {
      SCOPED_TRACE(std::string(c.what) + " in " + font);
      std::string alone;
      std::string run;
      ASSERT_EQ(convert(full_header(), std::string(font) + c.first_alone, alone), 0);
      ASSERT_EQ(convert(full_header(), std::string(font) + c.run, run), 0);
      const auto [alone_left, alone_right] = render(folder, alone).ink_columns();
      const auto [run_left, run_right] = render(folder, run).ink_columns();
      ASSERT_GE(alone_left, 10);
      EXPECT_NEAR(run_left, alone_left, 3);
      EXPECT_GT(run_right - run_left, 2 * (alone_right - alone_left) + 4);
    }
  }
}

TEST_F(PdfConverter, DoubleByteTextIsDrawnFromItsFont) {
  if (!have_program("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  std::string one;
  std::string two;
  // B0A1 and B0A2 are two Hangul syllables of code page 949.
  ASSERT_EQ(convert(full_header(), "24 /LiberationSerif-Regular BUZ0sf\r<B0A1> 10 50 BUZ0sh\r", one), 0);
  ASSERT_EQ(convert(full_header(), "24 /LiberationSerif-Regular BUZ0sf\r<B0A1B0A2> 10 50 BUZ0sh\r", two), 0);
  const auto [one_left, one_right] = render(folder, one).ink_columns();
  const auto [two_left, two_right] = render(folder, two).ink_columns();
  ASSERT_GE(one_left, 10);
  EXPECT_GT(two_right - two_left, 2 * (one_right - one_left));
}

// The numbers of a PDF array that starts at `at`, nested arrays flattened: "[ 3 [ 500 600 ] ]"
// gives 3, 500, 600.
std::vector<long> array_numbers(const std::string& pdf, std::size_t at) {
  std::vector<long> numbers;
  int depth = 0;
  for (std::size_t i = at; i < pdf.size(); ++i) {
    if (pdf[i] == '[') ++depth;
    if (pdf[i] == ']' && --depth == 0) break;
    if (std::isdigit(static_cast<unsigned char>(pdf[i])) != 0 || pdf[i] == '-') {
      std::size_t used = 0;
      numbers.push_back(std::stol(pdf.substr(i), &used));
      i += used - 1;
    }
  }
  return numbers;
}

// Double-byte text goes to a composite font whose codes are glyph numbers: the font gives the
// widths of the glyphs it shows only, however many the face has, and maps each to its character
// in a ToUnicode map of two-byte codes; the glyph shown twice is listed once.
TEST_F(PdfConverter, DoubleByteTextCarriesTheWidthsAndCharactersOfItsOwnGlyphsOnly) {
  std::string pdf;
  // B0A1, B0A2: the Hangul syllables U+AC00 and U+AC01 of code page 949.
  ASSERT_EQ(convert(full_header(), "24 /LiberationSerif-Regular BUZ0sf\r<B0A1B0A2B0A1> 10 50 BUZ0sh\r", pdf), 0);
  EXPECT_NE(pdf.find("/Subtype /Type0"), std::string::npos);
  EXPECT_NE(pdf.find("/Encoding /Identity-H"), std::string::npos);
  EXPECT_NE(pdf.find("/CIDToGIDMap /Identity"), std::string::npos);
  const std::size_t widths = pdf.find("/W [");
  ASSERT_NE(widths, std::string::npos);
  // Runs of consecutive glyphs: a first glyph and its widths, so two numbers and one or two more.
  const std::vector<long> runs = array_numbers(pdf, widths + 3);
  EXPECT_TRUE(runs.size() == 3 || runs.size() == 4) << runs.size() << " numbers";
  const std::size_t map = pdf.find("2 beginbfchar\n");
  ASSERT_NE(map, std::string::npos);
  EXPECT_NE(pdf.find("<0000> <FFFF>", pdf.rfind("begincodespacerange", map)), std::string::npos);
  const std::string entries = pdf.substr(map, pdf.find("endbfchar", map) - map);
  EXPECT_NE(entries.find("> <AC00>\n"), std::string::npos) << entries;
  EXPECT_NE(entries.find("> <AC01>\n"), std::string::npos) << entries;
  if (!have_program("pdftotext")) return;
  write_bytes(folder / "text.pdf", pdf);
  EXPECT_EQ(run_quietly("pdftotext -enc UTF-8 " + (folder / "text.pdf").string() + " " + (folder / "text.txt").string()), 0);
  EXPECT_EQ(read_bytes(folder / "text.txt").substr(0, 9), "\uAC00\uAC01\uAC00");
}

// The double-byte face's program keeps the outlines, metrics and character map of the glyphs shown
// only: the face's whole map, glyph names and metrics made a picture of one syllable 234 KB. It
// stays a font a viewer takes: the checksums hold, the map gives each shown character its glyph
// and no other, and the glyphs keep their metrics.
TEST_F(PdfConverter, DoubleByteTextEmbedsTheTablesOfItsOwnGlyphsOnly) {
  std::string pdf;
  // B0A1, B0A2: the Hangul syllables U+AC00 and U+AC01 of code page 949.
  ASSERT_EQ(convert(full_header(), "24 /LiberationSerif-Regular BUZ0sf\r<B0A1B0A2> 10 50 BUZ0sh\r", pdf), 0);
  EXPECT_LT(pdf.size(), 48u * 1024u);
  int double_byte = 0;
  for (const font_program& program : font_programs(pdf)) {
    const auto tables = truetype::tables(program.inflated);
    ASSERT_FALSE(tables.empty());
    for (const auto& [tag, table] : tables) {
      if (tag != "head") {
        EXPECT_EQ(truetype::checksum(table.bytes), table.checksum) << tag;
      }
    }
    const auto codes = truetype::mapped_codes(tables.at("cmap").bytes);
    ASSERT_TRUE(codes.has_value());
    if (!codes->contains(0xAC00)) continue;
    ++double_byte;
    EXPECT_EQ(truetype::checksum(program.inflated), 0xB1B0AFBAu);
    EXPECT_EQ(codes->size(), 2u);
    ASSERT_TRUE(codes->contains(0xAC01));
    const std::string_view metrics = tables.at("hmtx").bytes;
    const std::size_t full_entries = truetype::get16(tables.at("hhea").bytes, 34);
    // A glyph past the full entries has the advance of the last one.
    for (const std::uint32_t glyph : {codes->at(0xAC00), codes->at(0xAC01)}) {
      const std::size_t entry = std::min<std::size_t>(glyph, full_entries - 1);
      EXPECT_GT(truetype::get16(metrics, 4 * entry), 0u) << "advance of glyph " << glyph;
    }
    EXPECT_EQ(truetype::get32(tables.at("post").bytes, 0), 0x00030000u);
  }
  EXPECT_EQ(double_byte, 1);
}

// A character no face of the picture has: the EPS text of an equation that holds it, laid out with
// the real fonts, and the outline glyphs the EPS writer noted; the glyphs are empty where no
// installed face other than the equation's has the character.
struct fallback_picture {
  std::string header;
  std::string body;
  std::vector<eps_outline_glyph> outline_glyphs;
};

fallback_picture fallback_picture_of(pdf_font_catalogue& fonts, char32_t character) {
  const auto eqn = equation_of("\\B{\\C(x)\\u(" + std::to_string(static_cast<unsigned>(character)) + ")}");
  fallback_picture picture;
  std::string document;
  std::vector<epsf_fontname_t> composed;
  EXPECT_TRUE(eps_export(*eqn, eps_options{}, fonts.catalogue(), document, picture.body, &composed,
                         &picture.outline_glyphs));
  constexpr std::string_view end_of_header = "%%EndComments\r";
  picture.header = document.substr(0, document.find(end_of_header) + end_of_header.size());
  fonts.set_composed(std::move(composed));
  return picture;
}

std::string utf8_of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string output_of(const std::string& command) {
  std::string out;
  FILE* const pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// The lines of pdffonts's table below its header, each split into its words; a composite font's
// type is two words, so the embedded, subset and ToUnicode columns are counted from the end.
std::vector<std::vector<std::string>> font_table(const std::string& listing) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(listing);
  std::string line;
  for (int row = 1; std::getline(lines, line); ++row) {
    if (row <= 2) continue;
    std::istringstream words(line);
    std::vector<std::string>& fields = rows.emplace_back();
    for (std::string word; words >> word;) fields.push_back(word);
  }
  return rows;
}

struct fallback_character {
  const char* what;
  char32_t character;
};

constexpr fallback_character fallback_characters[] = {
    {"Georgian", U'\u10D0'},
    {"Armenian", U'\u0531'},
    {"Planck constant", U'\u210E'},
    {"Han", U'\u4E2D'},
};

// The picture of the first of the characters an installed face other than the equation's has.
std::optional<fallback_picture> some_fallback_picture(pdf_font_catalogue& fonts) {
  for (const fallback_character& c : fallback_characters) {
    fallback_picture picture = fallback_picture_of(fonts, c.character);
    if (!picture.outline_glyphs.empty()) return picture;
  }
  return std::nullopt;
}

// Characters only a face the equation does not name has: each shows as text of that face in the
// PDF, embedded as a composite font over the glyphs shown, with a ToUnicode map, so that a reader
// finds and copies it beside the equation's own letters. Before, it was a filled path no reader
// could find.
TEST_F(PdfConverter, FallbackCharactersAreTextOfTheFaceTheyComeFrom) {
  if (!have_program("pdftotext") || !have_program("pdffonts")) {
    GTEST_SKIP() << "pdftotext and pdffonts (poppler-utils) are not installed";
  }
  const real_font_services real_fonts;
  cepsf_fontname system_catalogue{{VELMORANT_FONT_DIR, "/usr/share/fonts"}};
  pdf_font_catalogue system_fonts{system_catalogue, VELMORANT_FONT_DIR};
  std::string untried;
  int tried = 0;
  for (const fallback_character& r : fallback_characters) {
    SCOPED_TRACE(r.what);
    const fallback_picture picture = fallback_picture_of(system_fonts, r.character);
    if (picture.outline_glyphs.empty()) {
      untried += std::string(" ") + r.what;
      continue;
    }
    ++tried;
    ceps_pdf_converter converter(picture.header, picture.body, system_fonts, picture.outline_glyphs);
    std::string pdf;
    ASSERT_TRUE(converter.convert(pdf)) << converter.error_text();
    write_bytes(folder / "fallback.pdf", pdf);
    const std::string text = output_of("pdftotext -enc UTF-8 " + (folder / "fallback.pdf").string() + " -");
    EXPECT_NE(text.find('x'), std::string::npos) << text;
    EXPECT_NE(text.find(utf8_of(r.character)), std::string::npos) << text;
    const std::string listing = output_of("pdffonts " + (folder / "fallback.pdf").string());
    EXPECT_EQ(listing.find("Warning"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("Error"), std::string::npos) << listing;
    int composite = 0;
    for (const std::vector<std::string>& fields : font_table(listing)) {
      ASSERT_GE(fields.size(), 7u) << listing;
      const std::size_t embedded = fields.size() - 5;
      EXPECT_EQ(fields[embedded], "yes") << "embedded: " << listing;
      EXPECT_EQ(fields[embedded + 2], "yes") << "a ToUnicode map: " << listing;
      if (std::find(fields.begin(), fields.end(), "CID") != fields.end()) ++composite;
    }
    EXPECT_EQ(composite, 1) << listing;
  }
  if (tried == 0) GTEST_SKIP() << "no installed face other than the equation's has any of:" << untried;
}

constexpr std::string_view no_fallback_face =
    "no installed face other than the equation's has a Georgian, Armenian, Planck or Han character";

// The page at 288 dpi (4 pixels a point) with the outline glyphs as text, and with their paths
// drawn as the EPS picture draws them: the glyph stands where its outline stood, in its size.
TEST_F(PdfConverter, FallbackCharactersStandWhereTheirOutlinesStand) {
  if (!have_program("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  const real_font_services real_fonts;
  cepsf_fontname system_catalogue{{VELMORANT_FONT_DIR, "/usr/share/fonts"}};
  pdf_font_catalogue system_fonts{system_catalogue, VELMORANT_FONT_DIR};
  const std::optional<fallback_picture> picture = some_fallback_picture(system_fonts);
  if (!picture) GTEST_SKIP() << no_fallback_face;
  ceps_pdf_converter as_text(picture->header, picture->body, system_fonts, picture->outline_glyphs);
  ceps_pdf_converter as_paths(picture->header, picture->body, system_fonts);
  std::string text_pdf;
  std::string path_pdf;
  ASSERT_TRUE(as_text.convert(text_pdf)) << as_text.error_text();
  ASSERT_TRUE(as_paths.convert(path_pdf)) << as_paths.error_text();
  ASSERT_NE(text_pdf, path_pdf);
  const rendering text = render(folder, text_pdf, 288);
  const rendering paths = render(folder, path_pdf, 288);
  ASSERT_GT(text.ink_columns().second, 0);
  EXPECT_NEAR(text.ink_columns().first, paths.ink_columns().first, 2);
  EXPECT_NEAR(text.ink_columns().second, paths.ink_columns().second, 2);
  EXPECT_NEAR(text.ink_rows().first, paths.ink_rows().first, 2);
  EXPECT_NEAR(text.ink_rows().second, paths.ink_rows().second, 2);
}

// Where the face cannot be embedded or its text would not draw the outline, the path stays and is
// marked as the character it stands for: a reader still finds and copies it, and no composite
// font is made.
TEST_F(PdfConverter, OutlinesThatCannotBeTextAreMarkedAsTheirCharacters) {
  if (!have_program("pdftoppm") || !have_program("pdftotext") || !have_program("pdffonts")) {
    GTEST_SKIP() << "pdftoppm, pdftotext and pdffonts (poppler-utils) are not installed";
  }
  const real_font_services real_fonts;
  cepsf_fontname system_catalogue{{VELMORANT_FONT_DIR, "/usr/share/fonts"}};
  pdf_font_catalogue system_fonts{system_catalogue, VELMORANT_FONT_DIR};
  const std::optional<fallback_picture> picture = some_fallback_picture(system_fonts);
  if (!picture) GTEST_SKIP() << no_fallback_face;
  ceps_pdf_converter as_paths(picture->header, picture->body, system_fonts);
  std::string path_pdf;
  ASSERT_TRUE(as_paths.convert(path_pdf)) << as_paths.error_text();
  const rendering paths = render(folder, path_pdf, 288);
  write_bytes(folder / "no_font.ttf", "not a font at all");
  const std::optional<platform::matched_font> stix = system_catalogue.fontconfig().match("STIXGeneral", false, false);
  const std::string cff = stix && stix->file.ends_with(".otf") ? stix->file : std::string();
  const struct {
    const char* what;
    bool runs;
    std::function<void(platform::glyph_source&)> change;
  } rows[] = {
      {"a face of CFF outlines", !cff.empty(), [&](platform::glyph_source& s) { s.file = cff; }},
      {"a file that is no font", true, [&](platform::glyph_source& s) { s.file = (folder / "no_font.ttf").string(); }},
      {"a glyph the engine emboldens", true, [](platform::glyph_source& s) { s.synthetic_bold = true; }},
      {"a glyph the engine slants", true, [](platform::glyph_source& s) { s.synthetic_oblique = true; }},
      {"a character map that leads to another glyph", true, [](platform::glyph_source& s) { s.glyph_index += 1; }},
  };
  const char32_t character = picture->outline_glyphs.front().character;
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    if (!r.runs) {
      std::cerr << "Skipped, no such face installed: " << r.what << '\n';
      continue;
    }
    std::vector<eps_outline_glyph> glyphs = picture->outline_glyphs;
    r.change(glyphs.front().source);
    ceps_pdf_converter converter(picture->header, picture->body, system_fonts, glyphs);
    std::string pdf;
    ASSERT_TRUE(converter.convert(pdf)) << converter.error_text();
    write_bytes(folder / "marked.pdf", pdf);
    const std::string text = output_of("pdftotext -enc UTF-8 " + (folder / "marked.pdf").string() + " -");
    EXPECT_NE(text.find('x'), std::string::npos) << text;
    EXPECT_NE(text.find(utf8_of(character)), std::string::npos) << text;
    const std::string listing = output_of("pdffonts " + (folder / "marked.pdf").string());
    EXPECT_EQ(listing.find("CID"), std::string::npos) << listing;
    EXPECT_EQ(listing.find("Error"), std::string::npos) << listing;
    const rendering page = render(folder, pdf, 288);
    EXPECT_EQ(page.ink_columns(), paths.ink_columns());
    EXPECT_EQ(page.ink_rows(), paths.ink_rows());
  }
}

// The outline glyphs come from the writer of the body: one that does not lie in the body, in the
// body's order, fails the picture instead of drawing a body cut wrong.
TEST_F(PdfConverter, OutlineGlyphsOutsideTheBodyFailWithNoPicture) {
  const std::string body = "0 0 1 1 BUZ0line\r1 1 2 2 BUZ0line\r";
  const struct {
    const char* what;
    std::vector<std::pair<std::size_t, std::size_t>> spans;
  } rows[] = {
      {"past the end", {{17, body.size() + 1}}},
      {"ending before it begins", {{17, 10}}},
      {"out of order", {{17, body.size()}, {0, 17}}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    std::vector<eps_outline_glyph> glyphs;
    for (const auto& [begin, end] : r.spans) glyphs.push_back(eps_outline_glyph{begin, end, U'a', {}, 0, 0, 12, 1});
    ceps_pdf_converter converter(full_header(), body, fonts, glyphs);
    std::string pdf = "old";
    EXPECT_FALSE(converter.convert(pdf));
    EXPECT_EQ(converter.error_code(), pdf_error_eps);
    EXPECT_EQ(pdf, "");
  }
}

// Angles far apart are whole turns apart as PostScript draws them, not a path of as many pieces.
TEST_F(PdfConverter, ArcsOfHugeAnglesAreDrawnAsAtMostTwoTurns) {
  std::string plain;
  ASSERT_EQ(convert(full_header(), "0 0 1 1 BUZ0line\r", plain), 0);
  for (const char* const body :
       {"newpath 10 10 moveto 30 30 20 0 1e18 arc stroke\r", "newpath 10 10 moveto 30 30 20 1e18 0 arc stroke\r",
        "newpath 10 10 moveto 30 30 20 -1e18 1e18 arcn stroke\r", "30 30 10 10 1e300 -1e300 BUZ0ovalfill\r"}) {
    std::string pdf;
    EXPECT_EQ(convert(full_header(), body, pdf), 0) << body;
    EXPECT_LT(pdf.size(), plain.size() + 1000) << body;
  }
}

struct failure_case {
  const char* what;
  const char* body;
  int code;
};

constexpr failure_case failure_cases[] = {
    {"an operator the writer never emits", "1 2 3 4 BUZ0bracket\r", pdf_error_eps},
    {"too few operands", "10 10 30 BUZ0line\r", pdf_error_eps},
    {"operands of the wrong kind", "(a) 10 30 40 BUZ0line\r", pdf_error_eps},
    {"operands left over", "1 2 3\r", pdf_error_eps},
    {"an unterminated string", "12 /VUZezazarIve-Regular BUZ0sf\r(abc 1 2 BUZ0sh\r", pdf_error_eps},
    {"a glyph name neither list has", "12 /VUZezazarIve-Regular BUZ0sf\r[/nosuchglyph] 1 2 BUZ0gsh\r", pdf_error_eps},
    {"an array of other things than names", "12 /VUZezazarIve-Regular BUZ0sf\r[/a 1] 1 2 BUZ0gsh\r", pdf_error_eps},
    {"text before any font", "(a) 1 2 BUZ0sh\r", pdf_error_eps},
    {"a grey outside 0 to 1", "2 setgray\r", pdf_error_eps},
    {"a failure between gsave and grestore, which must not leak the saved state", "gsave\rgsave\r1 [setgray\r",
     pdf_error_eps},
    {"a font no catalogue knows", "12 /NoSuch-Font BUZ0sf\r", pdf_error_font_file},
    {"a font name with slashes, which end a PostScript name", "12 /../../etc/passwd BUZ0sf\r", pdf_error_eps},
    {"a font name that is a path", "12 /..\\..\\Fonts\\arial.ttf BUZ0sf\r", pdf_error_font_file},
    {"a character outside Windows-1252", "12 /LiberationSerif-Regular BUZ0sf\r[/minus] 1 2 BUZ0gsh\r",
     pdf_error_eps},
};

TEST_F(PdfConverter, WhatItCannotDrawFailsWithItsCodeAndNoPicture) {
  for (const failure_case& c : failure_cases) {
    SCOPED_TRACE(c.what);
    std::string pdf = "old";
    EXPECT_EQ(convert(full_header(), c.body, pdf), c.code);
    EXPECT_EQ(pdf, "");
  }
}

TEST_F(PdfConverter, HeaderFaultsFail) {
  const struct {
    const char* what;
    std::string header;
    int code;
  } cases[] = {
      {"no data block", std::string(header_head) + std::string(header_tail), pdf_error_eps},
      {"a data block without its end",
       std::string(header_head) + "%%QJFDataBegin\r%% abc\r" + std::string(header_tail), pdf_error_eps},
      {"a listed font that is a path",
       "%!PS-Adobe-3.0 EPSF-3.0\r%%DocumentFonts: /etc/passwd\r" + std::string(data_block) +
           std::string(header_tail), pdf_error_font_file},
      {"a font list line of three tokens",
       "%!PS-Adobe-3.0 EPSF-3.0\r%%DocumentFonts: A B\r" + std::string(data_block) + std::string(header_tail),
       pdf_error_eps},
      {"dimensions without inches",
       "%!PS-Adobe-3.0 EPSF-3.0\r%%Dimensions: H=1.0000, W=2.0000\r" + std::string(data_block) +
           std::string(header_tail), pdf_error_eps},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string pdf;
    EXPECT_EQ(convert(c.header, "0 0 1 1 BUZ0line\r", pdf), c.code);
    EXPECT_EQ(pdf, "");
  }
}

TEST(PdfFontNames, VariantsToggleTheHyphenAndDropTheRegularWord) {
  const struct {
    const char* name;
    std::vector<std::string> variants;
  } cases[] = {
      {"Times-Roman", {"Times-Roman", "TimesRoman", "Times"}},
      {"ArialMT", {"ArialMT"}},
      {"Arial-BoldItalic", {"Arial-BoldItalic", "ArialBoldItalic"}},
      {"QJEtcRegular", {"QJEtcRegular", "QJEtc-Regular", "QJEtc"}},
      {"Regular", {"Regular", "-Regular"}},
  };
  for (const auto& c : cases) EXPECT_EQ(pdf_font_name_variants(c.name), c.variants) << c.name;
}

TEST(PdfErrors, CodesHaveTheirTextsAndLibraryNumbersTheirCodes) {
  EXPECT_EQ(pdf_error_text(pdf_error_eps), "Unexpected Postscript command or EPS Format from the equation.");
  EXPECT_EQ(pdf_error_text(pdf_error_embedding), "Font property or License does not allow font-embedding in PDF.");
  EXPECT_EQ(pdf_error_text(99), "Unknown Error from the PDF library.");
  EXPECT_EQ(pdf_error_of_library(0x102E), pdf_error_font);
  EXPECT_EQ(pdf_error_of_library(0x1050), pdf_error_font);
  EXPECT_EQ(pdf_error_of_library(0x1051), pdf_error_library);
  EXPECT_EQ(pdf_error_of_library(0x105D), pdf_error_embedding);
}

}  // namespace
