/*
 * Runs a small sample picture through the Windows metafile writer and the enhanced metafile writer
 * and checks the bytes that come back. Header fields are read at fixed offsets, and the record
 * walkers split the rest into records whose types, parameters and order are compared with the
 * picture's shapes. The equation data goes the other way: the file is saved, loaded and scanned
 * for its comment block, so writer and reader are checked against each other. The last test drives
 * the pen and brush table directly, step by step, since each step depends on the slots the earlier
 * ones left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pictures/equation_data/picture_data_metafile.h"
#include "pictures/metafile/emf_writer.h"
#include "pictures/metafile/metafile_records.h"
#include "pictures/metafile/wmf_writer.h"
#include "metafile_test_support.h"
#include "picture_test_files.h"

namespace {

constexpr platform::color red{255, 0, 0};
constexpr platform::color green{0, 128, 0};
// Pen widths are in picture units, 32 to a pixel at 100 percent. Width 0 leaves the width to the
// writer, which treats solid and dotted pens differently.
const platform::pen thick_blue{platform::pen_style::solid, 32, {0, 0, 255}};
const platform::pen dotted{platform::pen_style::dotted, 0, {0, 0, 0}};
const platform::pen hairline{platform::pen_style::solid, 0, {0, 0, 0}};

// A picture of 640 x 320 units (20 x 10 points): a red square, a blue corner line, a dotted
// outline, a green triangle with a thick outline, a hairline, then the red square again.
metafile_picture sample_picture() {
  // The order of the shapes matters to the tests, which compare pens, brushes and polygons as
  // sequences. The square comes back at the end so that red is needed again after green, which
  // forces a second red brush.
  metafile_picture picture;
  picture.width = 640;
  picture.height = 320;
  const metafile_shape square{{{{32, 32}, {96, 32}, {96, 96}, {32, 96}}}, true, std::nullopt, red};
  picture.shapes = {
      square,
      {{{{100, 300}, {200, 100}, {300, 300}}}, false, thick_blue, std::nullopt},
      {{{{400, 40}, {600, 40}, {600, 280}, {400, 280}}}, true, dotted, std::nullopt},
      {{{{450, 250}, {550, 250}, {500, 150}}}, true, thick_blue, green},
      {{{{10, 310}, {630, 310}}}, false, hairline, std::nullopt},
      square,
  };
  return picture;
}

// Red goes in the lowest byte, as the brush records store it: red gives 0x0000FF and green, with
// 128, gives 0x008000. A swapped channel order would therefore show in the comparison.
std::uint32_t colorref(platform::color c) { return c.red | c.green << 8 | c.blue << 16; }

const std::string packed = "packed equation data";

// The block the data readers find in the file.
std::string carried_block(const std::string& file, const char* name) {
  // The loader takes a path, so the bytes pass through a file in a temporary folder. A file that
  // does not load gives an empty string, which then fails the caller's comparison.
  picture_folder folder;
  write_bytes(folder / name, file);
  const std::optional<enhanced_metafile> metafile = load_metafile(folder / name);
  if (!metafile) return {};
  emf_comment_context found;
  enum_enh_metafile(*metafile, emf_comment_scan, &found);
  return {found.block.begin(), found.block.end()};
}

TEST(WmfPicture, APlaceableMetafileOfPolygonAndLineRecords) {
  const std::optional<std::string> wmf = wmf_picture(sample_picture(), 200, packed);
  ASSERT_TRUE(wmf.has_value());
  // Points into the string held by wmf, so it is valid only while that string lives. The placeable
  // header takes the first 22 bytes; offsets written as 22 + n lie in the standard header after
  // it.
  const std::uint8_t* p = file_bytes(*wmf).data();
  EXPECT_EQ(load_le32(p), placeable_key);
  EXPECT_EQ(load_le16(p + 10), 640);  // right
  EXPECT_EQ(load_le16(p + 12), 320);  // bottom
  // 32 units a pixel at 100 percent, 96 pixels an inch, at 200 percent.
  EXPECT_EQ(load_le16(p + 14), 1536);
  // The checksum is the exclusive or of the ten 16-bit words before it, bytes 0 to 19, and is
  // stored at byte 20.
  std::uint16_t checksum = 0;
  for (int i = 0; i < 20; i += 2) checksum ^= load_le16(p + i);
  EXPECT_EQ(load_le16(p + 20), checksum);
  // The standard header counts the file in 16-bit words and leaves out the placeable header.
  EXPECT_EQ(std::size_t{load_le32(p + 22 + 6)} * 2, wmf->size() - 22);

  const std::vector<walked_record> records = wmf_records_of(*wmf);
  ASSERT_FALSE(records.empty());
  std::uint32_t largest = 0;
  // A record's size is in words too: two for the size field, one for the function, then the
  // parameters.
  for (const walked_record& r : records) largest = std::max(largest, static_cast<std::uint32_t>(3 + r.parameters.size() / 2));
  EXPECT_EQ(load_le32(p + 22 + 12), largest);
  EXPECT_EQ(load_le16(p + 22 + 10), wmf_objects.run(records));  // objects at once

  const std::set<std::uint32_t> drawing = {meta_setwindoworg, meta_setwindowext, meta_escape, meta_setpolyfillmode,
                                           meta_createpenindirect, meta_createbrushindirect, meta_selectobject,
                                           meta_deleteobject, meta_polypolygon, meta_polyline, meta_eof};
  std::vector<std::vector<platform::point>> polygons;
  std::vector<std::uint32_t> brushes;
  std::vector<int> pen_widths;
  int segments = 0;
  for (const walked_record& r : records) {
    EXPECT_EQ(drawing.count(r.type), 1u) << "record " << std::hex << r.type;
    if (r.type == meta_setwindowext) {
      // This format stores the height before the width. Packing both into one number, 3200640
      // here, checks the values and their order at once.
      EXPECT_EQ(r.s16(0) * 10000 + r.s16(2), 320 * 10000 + 640);
    }
    if (r.type == meta_setpolyfillmode) {
      EXPECT_EQ(r.le16(0), fill_winding);
    }
    // Null brushes and null pens are passed over, so the lists hold just what leaves a mark.
    if (r.type == meta_createbrushindirect && r.le16(0) == bs_solid) brushes.push_back(r.le32(2));
    if (r.type == meta_createpenindirect && r.le16(0) != ps_null) pen_widths.push_back(r.le16(2));
    if (r.type == meta_polyline) {
      // One record a segment, from the line's corner points.
      EXPECT_EQ(r.le16(0), 2);
      ++segments;
    }
    if (r.type == meta_polypolygon) {
      // The point count at 2 and the points from 4 on are where the loop below reads them only if
      // the record holds a single polygon.
      ASSERT_EQ(r.le16(0), 1);
      std::vector<platform::point> points;
      for (int i = 0; i < r.le16(2); ++i) points.push_back({r.s16(4 + 4 * i), r.s16(6 + 4 * i)});
      polygons.push_back(points);
    }
  }
  // The open three-point line gives two segments and the hairline one.
  EXPECT_EQ(segments, 3);
  // A solid hairline is a pixel wide at 200 percent; a dotted one keeps the device's width.
  EXPECT_EQ(pen_widths, (std::vector<int>{32, 0, 32, 16}));
  // The invisible frame, then the closed shapes.
  const std::vector<std::vector<platform::point>> expected = {{{0, 0}, {640, 0}, {640, 320}, {0, 320}},
                                                              {{32, 32}, {96, 32}, {96, 96}, {32, 96}},
                                                              {{400, 40}, {600, 40}, {600, 280}, {400, 280}},
                                                              {{450, 250}, {550, 250}, {500, 150}},
                                                              {{32, 32}, {96, 32}, {96, 96}, {32, 96}}};
  EXPECT_EQ(polygons, expected);
  // The frame is in the polygon list but adds no colour here, as it is drawn without a solid
  // brush.
  EXPECT_EQ(brushes, (std::vector<std::uint32_t>{colorref(red), colorref(green), colorref(red)}));

  const std::string block = carried_block(*wmf, "eq.wmf");
  EXPECT_EQ(block.substr(0, 9), "Velmorant");
  // The data starts after 13 bytes: the nine-letter name and four more.
  EXPECT_EQ(block.substr(13), packed);
}

TEST(WmfPicture, CoordinatesAreHalvedUntilTheyFitSixteenBits) {
  // 70000 halves to 35000, still above 32767, and then to 17500. The height and the units per inch
  // are divided by the same 4, giving 250 and 384, so the picture keeps its physical size.
  metafile_picture wide;
  wide.width = 70000;
  wide.height = 1000;
  wide.shapes = {{{{{0, 0}, {70000, 0}, {70000, 1000}}}, true, std::nullopt, red}};
  const std::optional<std::string> wmf = wmf_picture(wide, 200, packed);
  ASSERT_TRUE(wmf.has_value());
  const std::uint8_t* p = file_bytes(*wmf).data();
  EXPECT_EQ(load_le16(p + 10), 17500);
  EXPECT_EQ(load_le16(p + 12), 250);
  EXPECT_EQ(load_le16(p + 14), 1536 / 4);
  const std::vector<walked_record> records = wmf_records_of(*wmf);
  // Searched from the end because the first polygon is the invisible frame.
  const auto last = std::find_if(records.rbegin(), records.rend(),
                                 [](const walked_record& r) { return r.type == meta_polypolygon; });
  ASSERT_NE(last, records.rend());
  // Points start at byte 4 and take four bytes each, so this is the second point's x and the next
  // line the third point's y.
  EXPECT_EQ(last->s16(4 + 4), 17500);
  EXPECT_EQ(last->s16(4 + 10), 250);
}

TEST(WmfPicture, NothingForWhatTheFormatCannotHold) {
  struct row {
    const char* what;
    int width;
    std::uint32_t scale;
    std::size_t data;
    bool written;
  };
  // The escape's byte count has 16 bits and 13 bytes go before the data, hence the limit of 0xFFFF
  // - 13. The units per inch are 32 * 96 * 100 / scale: 61440 at scale 5, which fits 16 bits, but
  // 76800 at scale 4.
  const row rows[] = {
      {"an empty picture", 0, 200, 10, false},
      {"the largest data one escape holds", 640, 200, 0xFFFF - 13, true},
      {"data one byte longer", 640, 200, 0xFFFF - 12, false},
      {"a scale of 0", 640, 0, 10, false},
      {"the smallest scale whose inch fits 16 bits", 640, 5, 10, true},
      {"a smaller one", 640, 4, 10, false},
  };
  for (const row& r : rows) {
    metafile_picture picture = sample_picture();
    picture.width = r.width;
    EXPECT_EQ(wmf_picture(picture, r.scale, std::string(r.data, 'x')).has_value(), r.written) << r.what;
  }
}

TEST(EmfPicture, AnEnhancedMetafileOfPathsAndLinesMappedOntoItsDevice) {
  const std::optional<std::string> emf = emf_picture(sample_picture(), 200, packed);
  ASSERT_TRUE(emf.has_value());
  const std::vector<walked_record> records = emf_records_of(*emf);
  // Must stop the test here, since front() below needs at least one record.
  ASSERT_FALSE(records.empty());
  const walked_record& header = records.front();
  ASSERT_EQ(header.type, emr_header);
  // 640 x 320 units are 40 x 20 pixels at 200 percent.
  EXPECT_EQ(header.le32(8), 39u);   // bounds right
  // Bounds include their last pixel, so 20 rows end at 19. Offsets into the header are eight less
  // than in the file, as the walker strips the type and size.
  EXPECT_EQ(header.le32(12), 19u);  // bounds bottom
  EXPECT_EQ(header.le32(24), 39u * 2540 / 96);  // frame right, 0.01 mm
  EXPECT_EQ(header.le32(32), emf_signature);
  EXPECT_EQ(header.le32(40), emf->size());
  EXPECT_EQ(header.le32(44), records.size());
  EXPECT_EQ(header.le16(48), emf_objects.run(records) + 1);  // with the reserved index 0

  const std::set<std::uint32_t> drawing = {emr_header, emr_setmapmode, emr_setwindoworgex, emr_setwindowextex,
                                           emr_setviewportorgex, emr_setviewportextex, emr_setbkmode,
                                           emr_setpolyfillmode, emr_createpen, emr_createbrushindirect,
                                           emr_selectobject, emr_deleteobject, emr_beginpath, emr_endpath,
                                           emr_fillpath, emr_polypolygon, emr_polypolyline, emr_gdicomment, emr_eof};
  std::vector<std::uint32_t> order;
  std::vector<int> pen_widths;
  bool in_path = false;
  int filled_paths = 0;
  int outlined = 0;
  for (const walked_record& r : records) {
    EXPECT_EQ(drawing.count(r.type), 1u) << "record " << r.type;
    order.push_back(r.type);
    if (r.type == emr_setwindowextex) {
      // Width comes first here, unlike in the Windows metafile. With the viewport of 40 x 20
      // below, 16 units map to a pixel.
      EXPECT_EQ(r.le32(0) * 10000 + r.le32(4), 640u * 10000 + 320u);
    }
    if (r.type == emr_setviewportextex) {
      EXPECT_EQ(r.le32(0) * 100 + r.le32(4), 40u * 100 + 20u);
    }
    // No style filter is needed: null pens are stock objects here and make no record.
    if (r.type == emr_createpen) pen_widths.push_back(static_cast<int>(r.le32(8)));
    if (r.type == emr_beginpath) in_path = true;
    if (r.type == emr_fillpath) {
      EXPECT_TRUE(in_path);
      in_path = false;
      ++filled_paths;
    }
    // A polygon between the start of a path and its fill only shapes the path; one outside is
    // drawn with its own pen.
    if (r.type == emr_polypolygon && !in_path) ++outlined;
  }
  // The squares fill without an outline; the dotted and the green shapes keep theirs.
  EXPECT_EQ(filled_paths, 2);
  EXPECT_EQ(outlined, 2);
  EXPECT_EQ(pen_widths, (std::vector<int>{32, 0, 32, 16}));
  // One comment, after the drawing, and the end.
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(std::count(order.begin(), order.end(), emr_gdicomment), 1);
  EXPECT_EQ(order[order.size() - 2], emr_gdicomment);
  EXPECT_EQ(order.back(), emr_eof);

  const std::string block = carried_block(*emf, "eq.emf");
  EXPECT_EQ(block.substr(0, 9), "Velmorant");
  EXPECT_EQ(block.substr(13), packed);
}

TEST(EmfPicture, NothingForAnEmptyPictureOrNoScale) {
  metafile_picture empty = sample_picture();
  // Each call breaks one condition alone: first no height with a good scale, then a good picture
  // with a scale of 0.
  empty.height = 0;
  EXPECT_FALSE(emf_picture(empty, 200, packed).has_value());
  EXPECT_FALSE(emf_picture(sample_picture(), 0, packed).has_value());
}

TEST(MetafileObjects, APenOrBrushIsMadeOnlyWhenItChanges) {
  metafile_objects table(false);
  metafile_objects stock(true);
  struct step {
    bool pen;
    std::optional<platform::color> colour;  // the pen's or brush's; none: the null object
    metafile_objects::change in_table;
    metafile_objects::change with_stock;
  };
  // A new object is made and selected before the one it replaces is deleted, so the green pen
  // takes slot 2 while red still holds slot 0, and three exist at once. Slot 0 is then the lowest
  // free one. Without stock objects the null brush is made there; with them nothing is made, shown
  // as -1, and the last red brush takes slot 0 with nothing to delete.
  const step steps[] = {
      {true, red, {true, 0, -1}, {true, 0, -1}},
      {false, green, {true, 1, -1}, {true, 1, -1}},
      {true, red, {}, {}},
      {true, green, {true, 2, 0}, {true, 2, 0}},
      {false, std::nullopt, {true, 0, 1}, {true, -1, 1}},
      {true, std::nullopt, {true, 1, 2}, {true, -1, 2}},
      {false, red, {true, 2, 0}, {true, 0, -1}},
  };
  for (const step& s : steps) {
    std::optional<platform::pen> pen;
    if (s.colour) pen = platform::pen{platform::pen_style::solid, 0, *s.colour};
    const metafile_objects::change a = s.pen ? table.select_pen(pen) : table.select_brush(s.colour);
    const metafile_objects::change b = s.pen ? stock.select_pen(pen) : stock.select_brush(s.colour);
    EXPECT_EQ(std::tie(a.selects, a.created, a.deleted),
              std::tie(s.in_table.selects, s.in_table.created, s.in_table.deleted));
    EXPECT_EQ(std::tie(b.selects, b.created, b.deleted),
              std::tie(s.with_stock.selects, s.with_stock.created, s.with_stock.deleted));
  }
  EXPECT_EQ(table.most(), 3);
  EXPECT_EQ(stock.most(), 3);
}

}  // namespace
