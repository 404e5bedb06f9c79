#include "pictures/metafile/wmf_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "pictures/metafile/metafile_records.h"
#include "pictures/raster/dib_bytes.h"

namespace {

constexpr std::uint16_t memory_metafile = 1;
constexpr std::uint16_t header_words = 9;
constexpr std::uint16_t metafile_version = 0x0300;
constexpr std::int32_t max_coordinate = 0x7FFF;
constexpr std::size_t max_escape_bytes = 0xFFFF;
constexpr std::size_t max_count = 0xFFFF;
constexpr double max_units_per_inch = 0xFFFF;
// Logical units an inch at 100 percent: a pixel a point, 32 units a point, 96 pixels an inch.
constexpr double pixels_per_inch = 96.0;
constexpr double units_per_inch_at_100 = 32.0 * pixels_per_inch;

class wmf_records {
 public:
  // `hairline`: the width in the file's units of a pixel at the picture's scale.
  wmf_records(int divisor, int hairline) : divisor_(divisor), hairline_(hairline) {}

  void add(std::uint16_t function, std::span<const std::uint8_t> parameters) {
    const auto words = static_cast<std::uint32_t>(3 + (parameters.size() + 1) / 2);
    largest_ = std::max(largest_, words);
    append_le32(bytes_, words);
    append_le16(bytes_, function);
    bytes_.insert(bytes_.end(), parameters.begin(), parameters.end());
    if (parameters.size() % 2 != 0) bytes_.push_back(0);
  }

  void add_words(std::uint16_t function, std::initializer_list<std::int32_t> values) {
    std::vector<std::uint8_t> parameters;
    for (const std::int32_t v : values) append_le16(parameters, static_cast<std::uint32_t>(v) & 0xFFFF);
    add(function, parameters);
  }

  // False for a contour or a shape of more points or parts than 16-bit counts hold.
  bool add_shape(const metafile_shape& shape) {
    if (shape.contours.size() > max_count) return false;
    for (const metafile_contour& contour : shape.contours) {
      if (contour.size() > max_count) return false;
    }
    select_pen(shape.pen);
    if (shape.closed) select_brush(shape.fill);
    std::vector<metafile_contour> scaled;
    for (const metafile_contour& contour : shape.contours) scaled.push_back(scale(contour));
    if (!shape.closed) {
      // A line record a segment: some readers fill the area a longer line encloses. The pens'
      // round ends join the segments as a polyline's joins would.
      for (const metafile_contour& line : scaled) {
        for (std::size_t i = 1; i < line.size(); ++i) {
          const std::array<platform::point, 2> segment = {line[i - 1], line[i]};
          std::vector<std::uint8_t> parameters;
          append_le16(parameters, 2);
          append_points(parameters, segment);
          add(meta_polyline, parameters);
        }
      }
      return true;
    }
    std::vector<std::uint8_t> parameters;
    append_le16(parameters, static_cast<std::uint32_t>(scaled.size()));
    for (const metafile_contour& contour : scaled) append_le16(parameters, static_cast<std::uint32_t>(contour.size()));
    for (const metafile_contour& contour : scaled) append_points(parameters, contour);
    add(meta_polypolygon, parameters);
    return true;
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::uint32_t largest() const { return largest_; }
  int objects() const { return objects_.most(); }

 private:
  int scaled(int v) const { return static_cast<int>(std::lround(static_cast<double>(v) / divisor_)); }

  metafile_contour scale(const metafile_contour& contour) const {
    metafile_contour out;
    for (const platform::point p : contour) {
      const platform::point q{scaled(p.x), scaled(p.y)};
      if (out.empty() || out.back() != q) out.push_back(q);
    }
    // A contour that shrinks to one point still marks it.
    if (out.size() == 1) out.push_back(out.front());
    return out;
  }

  static void append_points(std::vector<std::uint8_t>& out, std::span<const platform::point> contour) {
    for (const platform::point p : contour) {
      append_le16(out, static_cast<std::uint32_t>(p.x) & 0xFFFF);
      append_le16(out, static_cast<std::uint32_t>(p.y) & 0xFFFF);
    }
  }

  static std::uint32_t colorref(platform::color c) {
    return c.red | static_cast<std::uint32_t>(c.green) << 8 | static_cast<std::uint32_t>(c.blue) << 16;
  }

  void use(const metafile_objects::change& change, std::uint16_t create, std::span<const std::uint8_t> object) {
    if (!change.selects) return;
    add(create, object);
    add_words(meta_selectobject, {change.created});
    if (change.deleted >= 0) add_words(meta_deleteobject, {change.deleted});
  }

  void select_pen(const std::optional<platform::pen>& pen) {
    std::vector<std::uint8_t> object;
    std::uint32_t style = ps_null;
    if (pen) style = pen->style == platform::pen_style::dotted ? ps_dot : ps_solid;
    append_le16(object, style);
    // A pen of some width stays at least one unit wide. A solid hairline is a pixel of the picture,
    // as in the raster pictures, not one of the showing device at any zoom; a dotted one stays a
    // device's, the only width that shows dots.
    int width = 0;
    if (pen && pen->width > 0) width = std::max(1, scaled(pen->width));
    if (pen && pen->width <= 0 && pen->style == platform::pen_style::solid) width = hairline_;
    append_le16(object, static_cast<std::uint32_t>(width));
    append_le16(object, 0);
    append_le32(object, pen ? colorref(pen->colour) : 0);
    use(objects_.select_pen(pen), meta_createpenindirect, object);
  }

  void select_brush(const std::optional<platform::color>& fill) {
    std::vector<std::uint8_t> object;
    append_le16(object, fill ? bs_solid : bs_null);
    append_le32(object, fill ? colorref(*fill) : 0);
    append_le16(object, 0);
    use(objects_.select_brush(fill), meta_createbrushindirect, object);
  }

  int divisor_;
  int hairline_;
  std::vector<std::uint8_t> bytes_;
  std::uint32_t largest_ = 0;
  metafile_objects objects_{false};
};

}  // namespace

std::optional<std::string> wmf_picture(const metafile_picture& picture, std::uint32_t scale_percent,
                                       std::string_view packed) {
  const std::size_t comment_bytes = emf_comment_signature.size() + 4 + packed.size();
  if (picture.width <= 0 || picture.height <= 0 || scale_percent == 0 || comment_bytes > max_escape_bytes) {
    return std::nullopt;
  }
  int divisor = 1;
  while (std::max(picture.width, picture.height) / divisor > max_coordinate) divisor *= 2;
  const double units_per_inch = units_per_inch_at_100 * 100.0 / (scale_percent * static_cast<double>(divisor));
  if (units_per_inch < 1.0 || units_per_inch > max_units_per_inch) return std::nullopt;
  const std::int32_t w = (picture.width + divisor - 1) / divisor;
  const std::int32_t h = (picture.height + divisor - 1) / divisor;

  wmf_records records(divisor, std::max(1, static_cast<int>(std::lround(units_per_inch / pixels_per_inch))));
  records.add_words(meta_setwindoworg, {0, 0});
  records.add_words(meta_setwindowext, {h, w});
  // The equation data first, so that a reader that stops at the drawing still finds it.
  std::vector<std::uint8_t> escape;
  append_le16(escape, mfcomment);
  append_le16(escape, static_cast<std::uint32_t>(comment_bytes));
  escape.insert(escape.end(), emf_comment_signature.begin(), emf_comment_signature.end());
  append_le32(escape, static_cast<std::uint32_t>(packed.size()));
  escape.insert(escape.end(), packed.begin(), packed.end());
  records.add(meta_escape, escape);
  records.add_words(meta_setpolyfillmode, {fill_winding});
  // An invisible frame over the whole picture, so that readers that size a picture by what its
  // records draw keep its margins.
  metafile_shape frame;
  frame.contours = {{{0, 0}, {picture.width, 0}, {picture.width, picture.height}, {0, picture.height}}};
  records.add_shape(frame);
  for (const metafile_shape& shape : picture.shapes) {
    if (!records.add_shape(shape)) return std::nullopt;
  }
  records.add(meta_eof, {});

  std::vector<std::uint8_t> out;
  append_le32(out, placeable_key);
  append_le16(out, 0);  // no handle
  for (const std::int32_t v : {0, 0, w, h}) append_le16(out, static_cast<std::uint32_t>(v));
  append_le16(out, static_cast<std::uint32_t>(std::lround(units_per_inch)));
  append_le32(out, 0);
  std::uint16_t checksum = 0;
  for (std::size_t i = 0; i < out.size(); i += 2) checksum ^= load_le16(out.data() + i);
  append_le16(out, checksum);
  append_le16(out, memory_metafile);
  append_le16(out, header_words);
  append_le16(out, metafile_version);
  append_le32(out, static_cast<std::uint32_t>(header_words + records.bytes().size() / 2));
  append_le16(out, static_cast<std::uint32_t>(records.objects()));
  append_le32(out, records.largest());
  append_le16(out, 0);
  out.insert(out.end(), records.bytes().begin(), records.bytes().end());
  return std::string(out.begin(), out.end());
}
