#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace platform {
class cairo_canvas;
class canvas;
}

// The file formats of the image classes, by their type numbers.
enum class dib_type : int { bmp = 0, gif = 1, jpeg = 2, png = 3, ico = 4, tiff = 5 };

// The 40-byte information header of a device-independent bitmap.
struct dib_info_header {
  std::uint32_t size = 40;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t planes = 0;
  std::uint16_t bit_count = 0;
  std::uint32_t compression = 0;
  std::uint32_t size_image = 0;
  std::int32_t x_pels_per_meter = 0;
  std::int32_t y_pels_per_meter = 0;
  std::uint32_t colors_used = 0;
  std::uint32_t colors_important = 0;
};

inline constexpr std::size_t dib_info_header_size = 40;

// A palette entry as the block stores it.
struct dib_rgb {
  std::uint8_t blue = 0;
  std::uint8_t green = 0;
  std::uint8_t red = 0;
  std::uint8_t reserved = 0;

  friend bool operator==(const dib_rgb&, const dib_rgb&) = default;
};

// Images larger than this many pixels are refused by create(), so no file can ask for an
// allocation out of proportion to any equation picture.
inline constexpr std::int64_t dib_max_pixels = 1 << 26;

// A device-independent bitmap in one memory block: the information header, the palette (blue,
// green, red, reserved per entry) and the pixel rows, bottom row first, each padded to 4 bytes.
// Loads and saves BMP, GIF, JPEG, PNG, ICO and TIFF files.
class CDibImage {
 public:
  // An empty image.
  CDibImage() = default;
  // The pixels of a drawn bitmap at `bit_count` bits (-1: the bitmap's own depth, 32, which an
  // image holds as 24 bits). Depths of 8 bits or fewer get a palette fitted to the colours.
  explicit CDibImage(const platform::cairo_canvas& bitmap, int bit_count = -1);

  // A new image of the size; the bit count is raised to 1, 4, 8 or 24. False, with the last error,
  // for a size that is not positive or too large (the image is then empty).
  bool create(int width, int height, int bit_count);
  // Frees the block.
  void release();

  bool empty() const { return block_.empty(); }
  int width() const { return header_.width; }
  int height() const { return header_.height; }
  int bit_count() const { return header_.bit_count; }
  // Palette images (8 bits or fewer) are kind 1, true-colour images kind 2.
  int color_kind() const { return header_.bit_count <= 8 ? 1 : 2; }
  int palette_size() const { return static_cast<int>(header_.colors_used); }
  int row_size() const { return row_size_; }
  const dib_info_header& header() const { return header_; }
  // The whole block: header, palette and pixels.
  std::span<const std::uint8_t> block() const { return block_; }

  // Pixel row y counted from the top.
  std::uint8_t* row(int y);
  const std::uint8_t* row(int y) const;

  dib_rgb palette_entry(int index) const;
  void set_palette_entry(int index, dib_rgb entry);
  // Entry i = i * 256 / count in all three components.
  void set_grey_ramp();
  // Entries from red, green, blue triples.
  void set_palette_rgb(std::span<const std::uint8_t> triples);
  // Entries from separate red, green and blue values; empty green and blue give greys of red.
  void set_palette(std::span<const std::uint8_t> red, std::span<const std::uint8_t> green,
                   std::span<const std::uint8_t> blue);
  // Entries as the block stores them.
  void set_palette_entries(std::span<const dib_rgb> entries);

  // The palette index at (x, y) of a palette image; the transparent index, or 0, outside it.
  int pixel_index(int x, int y) const;
  // The colour at (x, y) as 0x00BBGGRR; outside the image the transparent colour or black.
  std::uint32_t pixel_color(int x, int y) const;

  // Draws the source area of the image stretched onto the destination area of the canvas, each
  // destination pixel taking the nearest source pixel; -1 for a width or height means the image's.
  // With a transparent index, pixels of its colour are left out, so the canvas shows through.
  void draw(platform::canvas& target, int x, int y, int width, int height, int source_x = 0, int source_y = 0,
            int source_width = -1, int source_height = -1) const;

  // False, with the last error, on failure; a failed load leaves the image as it was.
  bool save(const std::filesystem::path& path, dib_type type);
  bool load(const std::filesystem::path& path, dib_type type);
  bool save(std::vector<std::uint8_t>& file, dib_type type);
  bool load(std::span<const std::uint8_t> file, dib_type type);

  const std::string& last_error() const { return last_error_; }
  void set_last_error(std::string text) { last_error_ = std::move(text); }
  dib_type file_type() const { return file_type_; }

  int transparent_index = -1;
  int quality = 75;  // JPEG quality
  int frame_index = 0;  // the GIF frame, ICO entry or TIFF directory to load
  int frame_count = 0;
  int frame_delay = 0;  // GIF, in hundredths of a second

 private:
  dib_info_header header_;
  std::vector<std::uint8_t> block_;
  int row_size_ = 0;
  dib_type file_type_ = dib_type::bmp;
  std::string last_error_;
};

// The row size in bytes of an image of that width and depth: rows are padded to 4 bytes.
std::int64_t dib_row_size(std::int64_t width, int bit_count);

// The header's fields in the file order, and back.
void dib_store_header(const dib_info_header& header, std::uint8_t* out);
dib_info_header dib_load_header(const std::uint8_t* in);
