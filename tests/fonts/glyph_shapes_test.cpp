// Shapes the layout relies on: size variants that grow, stitchable horizontal pieces, distinct glyphs for
// distinct symbols and a minus sign on the math axis.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fonts/font_map.h"

namespace velmorant_test {
namespace {

class glyph_shapes : public testing::Test {
 protected:
  void SetUp() override {
    library_ = open_freetype();
    ASSERT_TRUE(library_);
  }

  ft_face_ptr face(const std::string& family, const std::string& style = "regular") const {
    return open_face(library_.get(), font_dir() / font_file_name(family, style));
  }

  static glyph_shape shape(FT_Face face, unsigned code) {
    auto found = load_shape(face, code);
    EXPECT_TRUE(found) << "code 0x" << std::hex << code;
    return found.value_or(glyph_shape{});
  }

 private:
  ft_library_ptr library_;
};

struct variant_run {
  const char* name;
  unsigned base;
  unsigned highest;
  bool horizontal;
};

// Whole glyphs of the stretchy symbols: variant k is at base + k; the size fitting picks the first variant
// whose size, averaged with the next, exceeds the wanted size, so each must be larger than the one before.
constexpr variant_run whole_glyphs[] = {
    {"\\lbracket", 0x21, 2, false},     {"\\rbracket", 0x24, 2, false},   {"\\overbracket", 0x27, 2, true},
    {"\\underbracket", 0x2A, 2, true},  {"\\lceil", 0x2D, 2, false},      {"\\rceil", 0x30, 2, false},
    {"\\lfloor", 0x33, 2, false},       {"\\rfloor", 0x36, 2, false},     {"\\lbbracket", 0x39, 2, false},
    {"\\rbbracket", 0x3C, 2, false},    {"\\lopenbracket", 0x3F, 2, false}, {"\\ropenbracket", 0x42, 2, false},
    {"\\lbrace", 0x45, 2, false},       {"\\rbrace", 0x48, 2, false},     {"\\overbrace", 0x4B, 2, true},
    {"\\underbrace", 0x4E, 2, true},    {"\\lparen", 0x51, 4, false},     {"\\rparen", 0x56, 4, false},
    {"\\overparen", 0x5B, 4, true},     {"\\underparen", 0x60, 4, true},  {"\\xint", 0x65, 4, false},
    {"\\xint INT=2", 0x6A, 4, false},   {"\\xint INT=3", 0x6F, 4, false}, {"\\widetilde", 0x74, 4, true},
    {"\\widevarhat", 0x79, 4, true},
};

TEST_F(glyph_shapes, SizeVariantsOfWholeGlyphsGrow) {
  for (const char* style : {"regular", "bold"}) {
    const auto font = face("ZUVivovuzaR", style);
    ASSERT_TRUE(font);
    for (const auto& run : whole_glyphs) {
      long previous = 0;
      for (unsigned k = 0; k <= run.highest; ++k) {
        const glyph_shape s = shape(font.get(), run.base + k);
        const long size = run.horizontal ? s.x_max - s.x_min : s.y_max - s.y_min;
        EXPECT_GT(size, previous) << run.name << " variant " << k << " (" << style << ")";
        previous = size;
      }
    }
  }
}

struct horizontal_pieces {
  const char* name;
  std::vector<unsigned> ends;  // left and right ends, middles, over and under
  unsigned extension;
};

// Over and under pieces of one kind share their extension, so its bar must meet every end piece's bar.
const horizontal_pieces piece_sets[] = {
    {"brace", {0x36, 0x37, 0x38, 0x31, 0x32, 0x33}, 0x34},
    {"paren", {0x3E, 0x3F, 0x3A, 0x3C}, 0x3B},
    {"bracket", {0x45, 0x46, 0x41, 0x43}, 0x42},
};

TEST_F(glyph_shapes, HorizontalPiecesStitchOnOneBar) {
  for (const char* style : {"regular", "bold"}) {
    const auto font = face("VAVavururu2", style);
    ASSERT_TRUE(font);
    for (const auto& set : piece_sets) {
      const glyph_shape bar = shape(font.get(), set.extension);
      // The painter repeats the extension one advance apart: no gap and no side bearing.
      EXPECT_EQ(bar.x_min, 0) << set.name << " (" << style << ")";
      EXPECT_NEAR(bar.advance, bar.x_max, 1) << set.name << " (" << style << ")";
      for (const unsigned code : set.ends) {
        const glyph_shape end = shape(font.get(), code);
        EXPECT_EQ(end.x_min, 0) << set.name << " 0x" << std::hex << code;
        EXPECT_NEAR(end.advance, end.x_max, 1) << set.name << " 0x" << std::hex << code;
        EXPECT_GE(bar.y_min, end.y_min - 2) << set.name << " 0x" << std::hex << code << " (" << style << ")";
        EXPECT_LE(bar.y_max, end.y_max + 2) << set.name << " 0x" << std::hex << code << " (" << style << ")";
      }
    }
  }
}

struct horizontal_kind {
  const char* name;
  unsigned under_whole;               // the whole under-glyph, size 0
  std::vector<unsigned> under_pieces;  // ends and middle
  std::vector<unsigned> over_ends;
};

const horizontal_kind horizontal_kinds[] = {
    {"brace", 0x4E, {0x31, 0x32, 0x33}, {0x36, 0x38}},
    {"paren", 0x60, {0x3A, 0x3C}, {0x3E, 0x3F}},
    {"bracket", 0x2A, {0x41, 0x43}, {0x45, 0x46}},
};

// A pieced under-symbol is boxed like its whole glyph of size 0 (height its ink, baseline its ink
// top), so the pieces together must cover that ink exactly; a pieced over-symbol is boxed like its
// left end standing on the baseline.
TEST_F(glyph_shapes, HorizontalPiecesLieWhereTheBoxesExpectThem) {
  for (const char* style : {"regular", "bold"}) {
    const auto pieces = face("VAVavururu2", style);
    const auto whole = face("ZUVivovuzaR", style);
    ASSERT_TRUE(pieces);
    ASSERT_TRUE(whole);
    for (const auto& kind : horizontal_kinds) {
      const glyph_shape glyph = shape(whole.get(), kind.under_whole);
      long top = 0;
      long bottom = 0;
      for (std::size_t i = 0; i < kind.under_pieces.size(); ++i) {
        const glyph_shape piece = shape(pieces.get(), kind.under_pieces[i]);
        top = i == 0 ? piece.y_max : std::max(top, piece.y_max);
        bottom = i == 0 ? piece.y_min : std::min(bottom, piece.y_min);
      }
      EXPECT_NEAR(top, glyph.y_max, 2) << kind.name << " (" << style << ")";
      EXPECT_NEAR(bottom, glyph.y_min, 2) << kind.name << " (" << style << ")";
      for (const unsigned code : kind.over_ends) {
        EXPECT_NEAR(shape(pieces.get(), code).y_min, 0, 2) << kind.name << " 0x" << std::hex << code;
      }
    }
  }
}

struct vertical_pieces {
  const char* name;
  unsigned top;
  unsigned extension;
  unsigned bottom;
  std::size_t stems;
};

const vertical_pieces vertical_sets[] = {
    {"\\lbracket", 0x52, 0x53, 0x54, 1},      {"\\rbracket", 0x56, 0x57, 0x58, 1},
    {"\\lbbracket", 0x68, 0x69, 0x6A, 2},     {"\\rbbracket", 0x6C, 0x6D, 0x6E, 2},
    {"\\lopenbracket", 0x70, 0x71, 0x72, 1},  {"\\ropenbracket", 0x74, 0x75, 0x76, 1},
};

// The painter draws a side's pieces at one x, so the stems of top, extension and bottom must lie at
// the same places: top and bottom are cut just inside their far ends, where only the stems run.
TEST_F(glyph_shapes, VerticalPiecesShareTheirStems) {
  for (const char* style : {"regular", "bold"}) {
    const auto font = face("VAVavururu2", style);
    ASSERT_TRUE(font);
    for (const auto& set : vertical_sets) {
      const glyph_shape top = shape(font.get(), set.top);
      const glyph_shape extension = shape(font.get(), set.extension);
      const glyph_shape bottom = shape(font.get(), set.bottom);
      const std::vector<double> stems = crossings(extension, (extension.y_min + extension.y_max) / 2.0);
      ASSERT_EQ(stems.size(), 2 * set.stems) << set.name << " (" << style << ")";
      for (const auto& [where, edges] : {std::pair{"top", crossings(top, top.y_min + 20.0)},
                                         std::pair{"bottom", crossings(bottom, bottom.y_max - 20.0)}}) {
        ASSERT_EQ(edges.size(), stems.size()) << set.name << " " << where << " (" << style << ")";
        for (std::size_t i = 0; i < stems.size(); ++i) {
          EXPECT_NEAR(edges[i], stems[i], 1.0) << set.name << " " << where << " edge " << i << " (" << style << ")";
        }
      }
    }
  }
}

// A pieced double bracket continues its largest whole glyph: its inner stem is lighter than its
// outer one, as in the whole glyph.
TEST_F(glyph_shapes, DoubleBracketPiecesWeighLikeTheWholeGlyph) {
  const auto pieces = face("VAVavururu2");
  const auto whole = face("ZUVivovuzaR");
  ASSERT_TRUE(pieces);
  ASSERT_TRUE(whole);
  const auto stem_widths = [](const glyph_shape& s) {
    const std::vector<double> e = crossings(s, (s.y_min + s.y_max) / 2.0);
    return e.size() == 4 ? std::vector<double>{e[1] - e[0], e[2] - e[1], e[3] - e[2]} : std::vector<double>{};
  };
  for (const auto& [piece, largest] : {std::pair{0x69u, 0x3Bu}, std::pair{0x6Du, 0x3Eu}}) {
    const std::vector<double> p = stem_widths(shape(pieces.get(), piece));
    const std::vector<double> w = stem_widths(shape(whole.get(), largest));
    ASSERT_EQ(p.size(), 3u) << std::hex << piece;
    ASSERT_EQ(w.size(), 3u) << std::hex << largest;
    // Outer stem, gap, inner stem, left to right for the left bracket and mirrored for the right.
    const bool left = piece == 0x69u;
    const double outer_p = left ? p[0] : p[2];
    const double inner_p = left ? p[2] : p[0];
    const double outer_w = left ? w[0] : w[2];
    const double inner_w = left ? w[2] : w[0];
    EXPECT_NEAR(inner_p / outer_p, inner_w / outer_w, 0.05) << std::hex << piece;
    EXPECT_NEAR(p[1] / outer_p, w[1] / outer_w, 0.05) << std::hex << piece;
  }
}

struct distinct_glyphs {
  const char* family;
  const char* what;
  std::vector<unsigned> codes;
};

// Symbols that share a name stem but differ in their stroke must not share an outline.
const distinct_glyphs distinct_sets[] = {
    {"QJNegate", "\\nnismall, \\nnismalllslash, \\nnismallrslash", {0x74, 0x77, 0x78}},
    {"QJNegate", "\\ninsmall, \\ninsmalllslash, \\ninsmallrslash", {0x73, 0x79, 0x7A}},
    {"QJNegate", "\\nin, \\ninlslash, \\ninrslash, \\notin", {0x62, 0x66, 0x67, 0x22}},
    {"QJNegate", "\\nni, \\nnilslash, \\nnirslash", {0x63, 0x64, 0x65}},
    {"QJNegate", "\\ne, \\neleft, \\vertne", {0x21, 0x5D, 0x5E}},
    {"VAVavururu2", "\\int in the three \\INT designs", {0x23, 0x77, 0x79}},
    {"VAVavururu2", "\\sum in the four \\SUM designs of this face", {0x21, 0x2F, 0x7C, 0x7B}},
    {"QJEtc", "\\euro, \\euro3", {0x2A, 0x2B}},
};

TEST_F(glyph_shapes, DistinctSymbolsHaveDistinctOutlines) {
  for (const auto& set : distinct_sets) {
    const auto font = face(set.family);
    ASSERT_TRUE(font) << set.family;
    std::vector<glyph_shape> shapes;
    for (const unsigned code : set.codes) {
      shapes.push_back(shape(font.get(), code));
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      for (std::size_t j = i + 1; j < shapes.size(); ++j) {
        const bool same = shapes[i].outline.size() == shapes[j].outline.size() &&
                          std::equal(shapes[i].outline.begin(), shapes[i].outline.end(), shapes[j].outline.begin(),
                                     [](const FT_Vector& a, const FT_Vector& b) { return a.x == b.x && a.y == b.y; });
        EXPECT_FALSE(same) << set.what << ": codes 0x" << std::hex << set.codes[i] << " and 0x" << set.codes[j];
      }
    }
  }
}

// Fence alignment measures the text face's "-" to find the math axis, and the symbol table draws \minus with
// it: it must be the minus sign, centred like "+", not a hyphen sitting lower.
TEST_F(glyph_shapes, TextFaceMinusSitsOnTheAxisOfPlus) {
  for (const char* style : {"regular", "bold", "italic", "bold-italic"}) {
    const auto font = face("VUZezazarIve", style);
    ASSERT_TRUE(font) << style;
    const glyph_shape minus = shape(font.get(), 0x2D);
    const glyph_shape plus = shape(font.get(), 0x2B);
    EXPECT_NEAR(minus.y_min + minus.y_max, plus.y_min + plus.y_max, 30) << style;
    EXPECT_GT(minus.x_max - minus.x_min, (plus.x_max - plus.x_min) * 8 / 10) << style;
  }
}

}  // namespace
}  // namespace velmorant_test
