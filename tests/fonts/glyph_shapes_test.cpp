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
