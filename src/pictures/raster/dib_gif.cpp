/*
 * Encodes a palette image as a single-frame GIF and decodes one chosen frame of a GIF. Encoding
 * writes the palette, a control extension and the image, whose pixel indices lzw_compress turns
 * into codes that lzw_output packs into sub-blocks. Decoding runs gif_reader over the file with
 * one advancing position: extensions leave delay and transparency in members, and read_frame
 * copies them to the image when it reaches the wanted frame and expands its joined sub-blocks into
 * rows. Both directions must widen their codes at the same moment, or the bit stream falls out of
 * step.
 */
#include <algorithm>
#include <array>
#include <cstring>

#include "pictures/raster/dib_bytes.h"
#include "pictures/raster/dib_codecs.h"

namespace {

constexpr int max_code_bits = 12;
constexpr int max_codes = 1 << max_code_bits;
// A prime above the 4096 possible codes, so a probe sequence can reach every slot and the table
// always keeps an empty one.
constexpr int hash_size = 5003;
// Data sub-blocks of the image are at most this long.
constexpr std::size_t encoder_block_max = 254;

// The code size of the table of `entries` colours: entries = 2 << code.
int table_size_code(int entries) {
  // 2 entries give 0, 16 give 3 and 256 give 7; a count between powers of two rounds up.
  int code = 0;
  while ((2 << code) < entries) ++code;
  return code;
}

// Packs variable-width codes least significant bit first into data sub-blocks.
class lzw_output {
 public:
  explicit lzw_output(std::vector<std::uint8_t>& out) : out_(out) {}

  // Fewer than 8 bits are held between calls, so a 12-bit code needs at most 19 bits of the
  // accumulator. Putting 256 at 9 bits writes byte 0 and holds a 1; putting 5 at 9 bits then
  // writes 0x0B, which is 1 + 5 * 2.
  void put(int code, int bits) {
    accumulator_ |= static_cast<std::uint32_t>(code) << held_;
    held_ += bits;
    while (held_ >= 8) {
      byte(static_cast<std::uint8_t>(accumulator_ & 0xFF));
      accumulator_ >>= 8;
      held_ -= 8;
    }
  }

  // Must come after the last code: pads the leftover bits with zeros to a byte, writes the pending
  // block and adds the zero-length block that ends the data.
  void finish() {
    if (held_ > 0) byte(static_cast<std::uint8_t>(accumulator_ & 0xFF));
    held_ = 0;
    accumulator_ = 0;
    flush_block();
    out_.push_back(0);
  }

 private:
  void byte(std::uint8_t value) {
    block_[block_length_++] = value;
    if (block_length_ == encoder_block_max) flush_block();
  }

  void flush_block() {
    // A zero length would be read as the end of the data, so an empty block is not written.
    if (block_length_ == 0) return;
    out_.push_back(static_cast<std::uint8_t>(block_length_));
    out_.insert(out_.end(), block_.begin(), block_.begin() + static_cast<std::ptrdiff_t>(block_length_));
    block_length_ = 0;
  }

  std::vector<std::uint8_t>& out_;
  std::uint32_t accumulator_ = 0;
  int held_ = 0;
  std::array<std::uint8_t, encoder_block_max> block_{};
  std::size_t block_length_ = 0;
};

// The standard GIF LZW scheme: a hashed string table of up to 12-bit codes, cleared when full.
void lzw_compress(const CDibImage& image, int min_code_size, std::vector<std::uint8_t>& out) {
  const int clear_code = 1 << min_code_size;
  const int end_code = clear_code + 1;
  const int initial_bits = min_code_size + 1;
  // A key of -1 marks a free slot; real keys are never negative.
  std::vector<std::int32_t> hash_keys(hash_size, -1);
  std::vector<std::uint16_t> hash_codes(hash_size, 0);
  lzw_output output(out);
  int bits = initial_bits;
  // The two codes after the pixel values are taken by clear and end, so new strings start at
  // clear_code + 2.
  int next_code = clear_code + 2;
  // Each code is written at the width in force; the width grows once the table outgrows it.
  const auto emit = [&](int code) {
    output.put(code, bits);
    // Tested after the write and before the new string is added. At 9 bits the width grows once
    // next_code is 512, the moment at which the decoder's own count, one string behind, also
    // reaches 512.
    if (next_code > (1 << bits) - 1 + (bits == max_code_bits ? 1 : 0) && bits < max_code_bits) ++bits;
  };
  output.put(clear_code, bits);
  // The code of the longest known string that matches the pixels read so far; -1 before the first
  // pixel.
  int prefix = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int pixel = image.pixel_index(x, y);
      if (prefix < 0) {
        prefix = pixel;
        continue;
      }
      // The prefix is below 4096 and so fits the low 12 bits, which makes the key unique for each
      // pair.
      const std::int32_t key = pixel << max_code_bits | prefix;
      int slot = (pixel << 4 ^ prefix) % hash_size;
      // Open addressing with a step that depends on the slot: pixel 3 after prefix 5 starts at 48
      // ^ 5 = 53, steps by 4950 and so tries 106 next.
      const int step = slot == 0 ? 1 : hash_size - slot;
      while (hash_keys[static_cast<std::size_t>(slot)] >= 0 && hash_keys[static_cast<std::size_t>(slot)] != key) {
        slot -= step;
        if (slot < 0) slot += hash_size;
      }
      if (hash_keys[static_cast<std::size_t>(slot)] == key) {
        prefix = hash_codes[static_cast<std::size_t>(slot)];
        continue;
      }
      // The string plus this pixel is new: write the known part and start again from the pixel.
      // The slot found above is the free one for the new key.
      emit(prefix);
      prefix = pixel;
      if (next_code < max_codes) {
        hash_keys[static_cast<std::size_t>(slot)] = key;
        hash_codes[static_cast<std::size_t>(slot)] = static_cast<std::uint16_t>(next_code++);
      } else {
        // The clear code goes out at the old width, because the decoder narrows its codes after
        // reading it.
        output.put(clear_code, bits);
        std::fill(hash_keys.begin(), hash_keys.end(), -1);
        next_code = clear_code + 2;
        bits = initial_bits;
      }
    }
  }
  // The last string is still pending when the pixels end; an image without pixels leaves none.
  if (prefix >= 0) emit(prefix);
  output.put(end_code, bits);
  output.finish();
}

// Reads the GIF structure and decodes one frame's LZW data.
class gif_reader {
 public:
  gif_reader(std::span<const std::uint8_t> file, CDibImage& image) : file_(file), image_(image) {}

  bool read();

 private:
  bool take(std::size_t count, const std::uint8_t*& bytes) {
    // at_ never passes the file size, so this subtraction cannot wrap.
    if (file_.size() - at_ < count) return false;
    bytes = file_.data() + at_;
    at_ += count;
    return true;
  }
  int u16(const std::uint8_t* bytes) const { return bytes[0] | bytes[1] << 8; }
  // The data of the sub-blocks from here on, up to the zero block.
  bool sub_blocks(std::vector<std::uint8_t>* data);
  bool read_extension();
  bool read_frame(bool wanted);
  bool decode(std::span<const std::uint8_t> data, int min_code_size, int width, int height, bool interlaced);
  bool fail(const char* text) {
    image_.set_last_error(text);
    return false;
  }

  std::span<const std::uint8_t> file_;
  CDibImage& image_;
  std::size_t at_ = 0;
  std::array<std::uint8_t, 768> global_table_{};
  int global_entries_ = 0;
  // Index from a graphic control extension, or -1 when its flag bit is clear or none was read.
  int transparent_ = -1;
  int delay_ = 0;
  bool decoded_ = false;
};

// Joins the blocks into `data`, or just steps over them when it is null; false means the file
// ended before the zero block.
bool gif_reader::sub_blocks(std::vector<std::uint8_t>* data) {
  const std::uint8_t* bytes = nullptr;
  while (true) {
    if (!take(1, bytes)) return false;
    const std::size_t length = bytes[0];
    if (length == 0) return true;
    if (!take(length, bytes)) return false;
    if (data != nullptr) data->insert(data->end(), bytes, bytes + length);
  }
}

bool gif_reader::read_extension() {
  const std::uint8_t* bytes = nullptr;
  if (!take(1, bytes)) return false;
  // Other extensions carry nothing used here, but their blocks must be passed to reach the next
  // introducer.
  if (bytes[0] != 0xF9) return sub_blocks(nullptr);
  std::vector<std::uint8_t> control;
  if (!sub_blocks(&control)) return false;
  if (control.size() >= 4) {
    // The block holds flags, a two-byte delay and the transparent index, with bit 0 of the flags
    // telling whether the index counts.
    delay_ = u16(control.data() + 1);
    transparent_ = (control[0] & 1) != 0 ? control[3] : -1;
  }
  return true;
}

// Entered just after the 0x2C byte. An unwanted frame is still parsed to its end, so that at_
// stands at the next introducer.
bool gif_reader::read_frame(bool wanted) {
  const std::uint8_t* bytes = nullptr;
  if (!take(9, bytes)) return fail("Truncated GIF image descriptor");
  const int width = u16(bytes + 4);
  const int height = u16(bytes + 6);
  const int flags = bytes[8];
  std::array<std::uint8_t, 768> table = global_table_;
  int entries = global_entries_;
  if ((flags & 0x80) != 0) {
    entries = 2 << (flags & 7);
    if (!take(static_cast<std::size_t>(entries) * 3, bytes)) return fail("Truncated GIF colour table");
    // A local table replaces the leading entries of the copy, leaving the global table intact for
    // later frames.
    std::memcpy(table.data(), bytes, static_cast<std::size_t>(entries) * 3);
  }
  if (!take(1, bytes)) return fail("Truncated GIF image");
  const int min_code_size = bytes[0];
  std::vector<std::uint8_t> data;
  if (!sub_blocks(wanted ? &data : nullptr)) return fail("Truncated GIF image data");
  if (!wanted) return true;
  if (min_code_size < 2 || min_code_size > 8) return fail("Invalid GIF code size");
  if (!image_.create(width, height, 8)) return fail("Invalid GIF image size");
  for (int i = 0; i < 256; ++i) {
    const std::uint8_t* rgb = table.data() + i * 3;
    // The image has 256 entries whatever the table's size. With a transparent index set, those
    // past the table become white; otherwise they take what the copied table holds there.
    const bool beyond = i >= entries;
    image_.set_palette_entry(i, beyond && transparent_ >= 0 ? dib_rgb{255, 255, 255, 0}
                                                            : dib_rgb{rgb[2], rgb[1], rgb[0], 0});
  }
  image_.transparent_index = transparent_;
  image_.frame_delay = delay_;
  decoded_ = true;
  return decode(data, min_code_size, width, height, (flags & 0x40) != 0);
}

// Rebuilds the strings from the codes and writes their indices to rows. A damaged or short stream
// ends the loop early and still answers true, keeping the pixels decoded so far.
bool gif_reader::decode(std::span<const std::uint8_t> data, int min_code_size, int width, int height,
                        bool interlaced) {
  const int clear_code = 1 << min_code_size;
  const int end_code = clear_code + 1;
  // A string is stored as the code of its front part and its last index; `first` caches its
  // opening index.
  std::vector<std::uint16_t> prefix(max_codes);
  std::vector<std::uint8_t> suffix(max_codes);
  std::vector<std::uint8_t> first(max_codes);
  std::vector<std::uint8_t> stack(max_codes);
  for (int i = 0; i < clear_code; ++i) {
    suffix[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    first[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  }
  int bits = min_code_size + 1;
  int next_code = clear_code + 2;
  int previous = -1;
  std::uint32_t accumulator = 0;
  int held = 0;
  std::size_t at = 0;
  std::int64_t pixel = 0;
  const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
  int pass = 0;
  int y = 0;
  int x = 0;
  constexpr std::array<int, 4> pass_start{0, 4, 2, 1};
  constexpr std::array<int, 4> pass_step{8, 8, 4, 2};
  const auto put = [&](std::uint8_t index) {
    if (pixel >= pixels) return;
    image_.row(y)[x] = index;
    ++pixel;
    if (++x < width) return;
    x = 0;
    y += interlaced ? pass_step[static_cast<std::size_t>(pass)] : 1;
    while (interlaced && y >= height && pass < 3) y = pass_start[static_cast<std::size_t>(++pass)];
    if (y >= height) pixel = pixels;
  };
  while (pixel < pixels) {
    while (held < bits && at < data.size()) {
      accumulator |= static_cast<std::uint32_t>(data[at++]) << held;
      held += 8;
    }
    // A stream cut short leaves the remaining pixels at index 0.
    if (held < bits) break;
    const int code = static_cast<int>(accumulator & ((1u << bits) - 1));
    accumulator >>= bits;
    held -= bits;
    if (code == clear_code) {
      bits = min_code_size + 1;
      next_code = clear_code + 2;
      previous = -1;
      continue;
    }
    if (code == end_code) break;
    // The first code after a clear must be a plain index, as there is no earlier string to extend;
    // it adds no table entry.
    if (previous < 0) {
      if (code >= clear_code) break;
      put(static_cast<std::uint8_t>(code));
      previous = code;
      continue;
    }
    if (code > next_code || (code == next_code && next_code >= max_codes)) break;
    int walk = code == next_code ? previous : code;
    std::size_t depth = 0;
    // A code equal to next_code names the string about to be added: the previous one plus its own
    // first index. Pixels 1, 1, 1 at code size 2 arrive as 1, 6, where 6 is that case and yields
    // 1, 1.
    if (code == next_code) stack[depth++] = first[static_cast<std::size_t>(previous)];
    // The chain gives a string's indices last to first, so they are stacked and put out in
    // reverse.
    while (walk >= clear_code && depth < stack.size()) {
      stack[depth++] = suffix[static_cast<std::size_t>(walk)];
      walk = prefix[static_cast<std::size_t>(walk)];
    }
    if (depth >= stack.size()) break;
    stack[depth++] = static_cast<std::uint8_t>(walk);
    // A full table stays as it is, with 12-bit codes, until a clear code arrives.
    if (next_code < max_codes) {
      prefix[static_cast<std::size_t>(next_code)] = static_cast<std::uint16_t>(previous);
      suffix[static_cast<std::size_t>(next_code)] = static_cast<std::uint8_t>(walk);
      first[static_cast<std::size_t>(next_code)] = first[static_cast<std::size_t>(previous)];
      ++next_code;
      if (next_code == 1 << bits && bits < max_code_bits) ++bits;
    }
    while (depth > 0) put(stack[--depth]);
    previous = code;
  }
  return true;
}

bool gif_reader::read() {
  const std::uint8_t* bytes = nullptr;
  // Matching four characters accepts both 87a and 89a files.
  if (!take(13, bytes) || std::memcmp(bytes, "GIF8", 4) != 0) return fail("Not a GIF file");
  const int flags = bytes[10];
  if ((flags & 0x80) != 0) {
    global_entries_ = 2 << (flags & 7);
    if (!take(static_cast<std::size_t>(global_entries_) * 3, bytes)) return fail("Truncated GIF colour table");
    std::memcpy(global_table_.data(), bytes, static_cast<std::size_t>(global_entries_) * 3);
  }
  int frame = 0;
  // Reading goes on after the wanted frame so that frame_count covers the others; a missing
  // trailer just ends the loop.
  while (take(1, bytes)) {
    if (bytes[0] == 0x3B) break;
    if (bytes[0] == 0x21) {
      if (!read_extension()) return fail("Truncated GIF extension");
      continue;
    }
    if (bytes[0] != 0x2C) break;
    if (!read_frame(frame == image_.frame_index)) return false;
    ++frame;
  }
  image_.frame_count = frame;
  if (!decoded_) return fail("GIF frame not present");
  return true;
}

}  // namespace

bool dib_gif_encode(const CDibImage& image, std::vector<std::uint8_t>& file, std::string& error) {
  if (image.bit_count() > 8) {
    error = "GIF Images must be 8 bit or less";
    return false;
  }
  const int entries = image.palette_size();
  const int size_code = table_size_code(entries);
  // The graphic control extension below needs the 89a version of the format.
  const char* version = "GIF89a";
  file.insert(file.end(), version, version + 6);
  append_le16(file, image.width());
  append_le16(file, image.height());
  // The high bit announces a global table. An 8-bit image gives 0x80 | 7 << 4 | 7 = 0xF7.
  file.push_back(static_cast<std::uint8_t>(0x80 | (image.bit_count() - 1) << 4 | size_code));
  file.push_back(0);
  file.push_back(0);
  for (int i = 0; i < 2 << size_code; ++i) {
    const dib_rgb entry = image.palette_entry(i);
    file.push_back(entry.red);
    file.push_back(entry.green);
    file.push_back(entry.blue);
  }
  const std::uint8_t control[] = {0x21, 0xF9, 0x04, static_cast<std::uint8_t>(image.transparent_index >= 0 ? 1 : 0)};
  file.insert(file.end(), control, control + 4);
  append_le16(file, image.frame_delay);
  file.push_back(static_cast<std::uint8_t>(image.transparent_index >= 0 ? image.transparent_index : 0));
  file.push_back(0);
  // The comma is 0x2C, the image introducer; the flags byte of 0 after the sizes means no local
  // table and no interlacing.
  file.push_back(',');
  append_le16(file, 0);
  append_le16(file, 0);
  append_le16(file, image.width());
  append_le16(file, image.height());
  file.push_back(0);
  // The format needs a code size of at least 2, even for 1-bit images.
  const int min_code_size = std::max(2, static_cast<int>(image.bit_count()));
  file.push_back(static_cast<std::uint8_t>(min_code_size));
  lzw_compress(image, min_code_size, file);
  file.push_back(';');
  return true;
}

bool dib_gif_decode(std::span<const std::uint8_t> file, CDibImage& image) {
  gif_reader reader(file, image);
  return reader.read();
}
