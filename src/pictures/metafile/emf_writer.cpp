/*
 * Serializes a drawn picture and its equation data as an enhanced metafile in memory. emf_picture
 * first collects the records in emf_records: the coordinate mapping, the shapes, the data comment
 * and the end of file. The header is written after that, because it needs their total size, their
 * count and the number of object slots, and the records are then appended behind it. Shape
 * coordinates stay in logical units; the scale enters through the viewport, the bounds and the
 * width of solid hairlines.
 */
#include "pictures/metafile/emf_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "pictures/metafile/metafile_records.h"
#include "pictures/raster/dib_bytes.h"

namespace {

constexpr std::uint32_t emf_version = 0x10000;
// The header with both of its extensions: 88 basic bytes, 12 for the pixel format and OpenGL
// fields, and 8 for the device size in micrometres.
constexpr std::uint32_t header_size = 108;
constexpr std::uint32_t eof_size = 20;

// The reference device: a 96 dpi screen of 1024 x 768 pixels.
constexpr std::int32_t reference_dpi = 96;
constexpr std::int32_t device_width = 1024;
constexpr std::int32_t device_height = 768;
constexpr std::int32_t hundredths_of_mm_per_inch = 2540;
// Logical units a device pixel at 100 percent: a pixel a point, 32 units a point.
constexpr double units_per_pixel_at_100 = 32.0;

// Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
std::uint32_t padded4(std::size_t size) { return static_cast<std::uint32_t>((size + 3) / 4 * 4); }

// Red takes the lowest byte: red 0x12, green 0x34 and blue 0x56 give 0x00563412.
std::uint32_t colorref(platform::color c) {
  return c.red | static_cast<std::uint32_t>(c.green) << 8 | static_cast<std::uint32_t>(c.blue) << 16;
}

// Accumulates the records that follow the header and counts them. It also tracks the selected pen
// and brush across shapes, so records that create or select objects appear only when a shape needs
// a change. Shapes must therefore be added in drawing order.
class emf_records {
 public:
  explicit emf_records(double units_per_pixel) : units_per_pixel_(units_per_pixel) {}

  // One record: its type, its size and its parameters.
  void add(std::uint32_t type, const std::vector<std::uint8_t>& parameters) {
    append_le32(bytes_, type);
    // The size includes the 8 bytes of type and size. Nothing is padded here, so callers must pass
    // parameters whose length is a multiple of four.
    append_le32(bytes_, static_cast<std::uint32_t>(8 + parameters.size()));
    bytes_.insert(bytes_.end(), parameters.begin(), parameters.end());
    ++count_;
  }

  void add_values(std::uint32_t type, std::initializer_list<std::int32_t> values) {
    std::vector<std::uint8_t> parameters;
    for (const std::int32_t v : values) append_le32(parameters, static_cast<std::uint32_t>(v));
    add(type, parameters);
  }

  void add_shape(const metafile_shape& shape) {
    select_pen(shape.pen);
    // An open shape is drawn as lines, which use no brush, so the current brush stays selected for
    // the next closed shape.
    if (shape.closed) select_brush(shape.fill);
    std::vector<std::uint8_t> parameters;
    // The bounds must come first: the fill record at the end reuses these 16 bytes.
    append_device_bounds(parameters, shape);
    std::size_t points = 0;
    for (const metafile_contour& contour : shape.contours) points += contour.size();
    // The layout is the number of contours, the total of points, the points of each contour, then
    // all coordinates. Contours of 3 and 4 points give 2, 7, 3, 4 and seven x, y pairs.
    append_le32(parameters, static_cast<std::uint32_t>(shape.contours.size()));
    append_le32(parameters, static_cast<std::uint32_t>(points));
    for (const metafile_contour& contour : shape.contours) append_le32(parameters, static_cast<std::uint32_t>(contour.size()));
    for (const metafile_contour& contour : shape.contours) {
      for (const platform::point p : contour) {
        append_le32(parameters, static_cast<std::uint32_t>(p.x));
        append_le32(parameters, static_cast<std::uint32_t>(p.y));
      }
    }
    // A fill without an outline is a filled path: readers that outline every polygon with the pen
    // they have, null or not, fill a path alone.
    const bool fill_only = shape.closed && !shape.pen;
    if (fill_only) add(emr_beginpath, {});
    add(shape.closed ? emr_polypolygon : emr_polypolyline, parameters);
    if (!fill_only) return;
    add(emr_endpath, {});
    // Between the path records the polygon only defines the path; this record paints it with the
    // selected brush. Its parameters are just the bounds, four 32-bit values.
    add(emr_fillpath, {parameters.begin(), parameters.begin() + 16});
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::uint32_t count() const { return count_; }
  int objects() const { return objects_.most(); }

 private:
  // The shape's bounds in device pixels, inclusive.
  void append_device_bounds(std::vector<std::uint8_t>& out, const metafile_shape& shape) const {
    int left = std::numeric_limits<int>::max();
    int top = left;
    int right = std::numeric_limits<int>::min();
    int bottom = right;
    for (const metafile_contour& contour : shape.contours) {
      for (const platform::point p : contour) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
      }
    }
    // Left and top round down and right and bottom round up, so the bounds never cut into the
    // shape. At 32 units a pixel, x from 40 to 70 becomes 1 to 3.
    append_le32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(left / units_per_pixel_))));
    append_le32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::floor(top / units_per_pixel_))));
    append_le32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::ceil(right / units_per_pixel_))));
    append_le32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::ceil(bottom / units_per_pixel_))));
  }

  // The table's index 0 stands for the metafile itself: slots are numbered from 1. A stock object
  // is selected by its own index.
  void use(const metafile_objects::change& change, std::uint32_t create, std::vector<std::uint8_t> object,
           std::uint32_t stock) {
    if (!change.selects) return;
    std::uint32_t index = stock;
    if (change.created >= 0) {
      // A new object in slot 0 gets index 1, and its creation record has to precede the selection
      // that names it.
      index = static_cast<std::uint32_t>(change.created + 1);
      std::vector<std::uint8_t> parameters;
      append_le32(parameters, index);
      parameters.insert(parameters.end(), object.begin(), object.end());
      add(create, parameters);
    }
    add_values(emr_selectobject, {static_cast<std::int32_t>(index)});
    // Deleting comes after selecting, so that an object being replaced is no longer the selected
    // one when it is deleted.
    if (change.deleted >= 0) add_values(emr_deleteobject, {change.deleted + 1});
  }

  void select_pen(const std::optional<platform::pen>& pen) {
    std::vector<std::uint8_t> object;
    if (pen) {
      append_le32(object, pen->style == platform::pen_style::dotted ? ps_dot : ps_solid);
      // A solid hairline is a pixel of the picture, as in the raster pictures, not one of the
      // showing device at any zoom; a dotted one stays a device's, the only width that shows dots.
      long width = std::max(0, pen->width);
      // At 100 percent this is 32 logical units and at 200 percent 16, one device pixel in both
      // cases. The lower limit of 1 keeps large scales from rounding to 0, which would again mean
      // a hairline of the showing device.
      if (pen->width <= 0 && pen->style == platform::pen_style::solid) width = std::max(1L, std::lround(units_per_pixel_));
      append_le32(object, static_cast<std::uint32_t>(width));
      // The width is stored as a point, of which only x counts.
      append_le32(object, 0);
      append_le32(object, colorref(pen->colour));
    }
    // Without a pen the object stays empty and the stock null pen is the one to select.
    use(objects_.select_pen(pen), emr_createpen, std::move(object), stock_null_pen);
  }

  void select_brush(const std::optional<platform::color>& fill) {
    std::vector<std::uint8_t> object;
    if (fill) {
      append_le32(object, bs_solid);
      append_le32(object, colorref(*fill));
      // The hatch field, which a solid brush does not use.
      append_le32(object, 0);
    }
    use(objects_.select_brush(fill), emr_createbrushindirect, std::move(object), stock_null_brush);
  }

  double units_per_pixel_;
  std::vector<std::uint8_t> bytes_;
  std::uint32_t count_ = 0;
  metafile_objects objects_{true};
};

void append_rect(std::vector<std::uint8_t>& out, std::int64_t left, std::int64_t top, std::int64_t right,
                 std::int64_t bottom) {
  for (const std::int64_t v : {left, top, right, bottom}) append_le32(out, static_cast<std::uint32_t>(v));
}

}  // namespace

std::optional<std::string> emf_picture(const metafile_picture& picture, std::uint32_t scale_percent,
                                       std::string_view packed) {
  // Limiting the data to half the 32-bit range leaves room for the lengths, signature and padding
  // added to it below.
  if (picture.width <= 0 || picture.height <= 0 || scale_percent == 0 || packed.size() > UINT32_MAX / 2) {
    return std::nullopt;
  }
  // A larger scale puts fewer logical units in a pixel: 32 at 100 percent, 16 at 200 and 64 at 50.
  const double units_per_pixel = units_per_pixel_at_100 * 100.0 / scale_percent;
  // At 100 percent a width of 3200 gives 100 pixels. A width of 10 would round to 0, so at least
  // one pixel is kept; otherwise the viewport would be empty and the inclusive bounds negative.
  const auto w = static_cast<std::int32_t>(std::max(1L, std::lround(picture.width / units_per_pixel)));
  const auto h = static_cast<std::int32_t>(std::max(1L, std::lround(picture.height / units_per_pixel)));

  emf_records records(units_per_pixel);
  // Logical units onto device pixels.
  records.add_values(emr_setmapmode, {static_cast<std::int32_t>(mm_anisotropic)});
  records.add_values(emr_setwindoworgex, {0, 0});
  // The window extent maps onto the viewport extent below, so a point at the picture's full width
  // lands at w. The mapping mode has to be set first, since extents are ignored under the fixed
  // modes.
  records.add_values(emr_setwindowextex, {picture.width, picture.height});
  records.add_values(emr_setviewportorgex, {0, 0});
  records.add_values(emr_setviewportextex, {w, h});
  records.add_values(emr_setbkmode, {static_cast<std::int32_t>(bk_transparent)});
  records.add_values(emr_setpolyfillmode, {static_cast<std::int32_t>(fill_winding)});
  for (const metafile_shape& shape : picture.shapes) records.add_shape(shape);
  // The equation data.
  const std::size_t comment_data = emf_comment_signature.size() + 4 + packed.size();
  std::vector<std::uint8_t> comment;
  // This length leaves out the padding, so a reader can tell the data from the filler zeros.
  append_le32(comment, static_cast<std::uint32_t>(comment_data));
  comment.insert(comment.end(), emf_comment_signature.begin(), emf_comment_signature.end());
  append_le32(comment, static_cast<std::uint32_t>(packed.size()));
  comment.insert(comment.end(), packed.begin(), packed.end());
  // The vector already holds the 4-byte length field as well, so only the difference between
  // padded and real data length is added.
  comment.resize(comment.size() + padded4(comment_data) - comment_data);
  records.add(emr_gdicomment, comment);
  // No palette entries, their offset of 16, and the record's size repeated as its last value; with
  // the 8-byte head that makes 20 bytes.
  records.add_values(emr_eof, {0, 16, static_cast<std::int32_t>(eof_size)});

  const std::uint64_t total = header_size + records.bytes().size();
  // The frame is inclusive like the bounds, so it uses w - 1: 97 pixels give 96 * 2540 / 96 =
  // 2540, one inch. The product is formed in 64 bits because it can exceed 32 bits for wide
  // pictures.
  const std::int64_t frame_right = std::int64_t{w - 1} * hundredths_of_mm_per_inch / reference_dpi;
  const std::int64_t frame_bottom = std::int64_t{h - 1} * hundredths_of_mm_per_inch / reference_dpi;
  // This check must precede the writing below, where the values are narrowed to 32 bits.
  if (total > UINT32_MAX || std::max(frame_right, frame_bottom) > INT32_MAX) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(total));
  append_le32(out, emr_header);
  append_le32(out, header_size);
  append_rect(out, 0, 0, w - 1, h - 1);
  append_rect(out, 0, 0, frame_right, frame_bottom);
  append_le32(out, emf_signature);
  append_le32(out, emf_version);
  append_le32(out, static_cast<std::uint32_t>(total));
  // The header is a record too, but it was not added through emf_records.
  append_le32(out, records.count() + 1);
  append_le16(out, static_cast<std::uint32_t>(records.objects() + 1));  // index 0 is reserved
  append_le16(out, 0);
  append_le32(out, 0);  // no description
  append_le32(out, 0);
  append_le32(out, 0);  // no palette
  append_le32(out, device_width);
  append_le32(out, device_height);
  // The device size in whole millimetres, rounded down: 1024 * 254 / 960 gives 270. The micrometre
  // fields at the end state it more finely, as 270933.
  append_le32(out, static_cast<std::uint32_t>(device_width * 254 / (reference_dpi * 10)));
  append_le32(out, static_cast<std::uint32_t>(device_height * 254 / (reference_dpi * 10)));
  append_le32(out, 0);  // no pixel format
  append_le32(out, 0);
  append_le32(out, 0);  // not OpenGL
  append_le32(out, static_cast<std::uint32_t>(device_width * 25400 / reference_dpi));
  append_le32(out, static_cast<std::uint32_t>(device_height * 25400 / reference_dpi));
  out.insert(out.end(), records.bytes().begin(), records.bytes().end());
  return std::string(out.begin(), out.end());
}
