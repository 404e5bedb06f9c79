/*
 * Checks the writers and readers that keep equation data inside BMP, JPEG, GIF and PNG files. The
 * table in forms() pairs a writer and a reader with a source picture, so the shared tests can run
 * the same steps on every form: write the source, annotate it into a second file, then compare
 * bytes or read the data back. Further tests pin the layout of single forms, feed the readers
 * damaged files and make the writers fail. Files live in a picture_folder made anew for each case.
 */
#include "pictures/equation_data/picture_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

#include "picture_test_files.h"
#include "pictures/raster/dib_image.h"

namespace {

using writer_fn = bool (*)(const std::filesystem::path&, const std::filesystem::path&, std::string_view);
using reader_fn = bool (*)(const std::filesystem::path&, std::string&);

// Unlike the other forms' sources, which only imitate a picture's start and end, this is a really
// encoded PNG, so its last 12 bytes are the IEND chunk.
std::string small_png() {
  CDibImage image;
  EXPECT_TRUE(image.create(3, 2, 24));
  std::vector<std::uint8_t> file;
  EXPECT_TRUE(image.save(file, dib_type::png));
  return {file.begin(), file.end()};
}

struct picture_form {
  const char* name;
  writer_fn writer;
  reader_fn reader;
  std::string source;
  std::size_t tail;    // bytes of the source that stay behind the annotation
  bool reads_zero;     // the reader hands the data back with its 00
};

// The strings with a 00 inside are given an explicit length, since a plain literal would end at
// that byte. The table is built once, so references handed out by form() stay valid.
const std::vector<picture_form>& forms() {
  static const std::vector<picture_form> all{
      {"bmp", bmp_append_equation_data, bmp_read_equation_data, std::string("BM") + std::string(60, '\x7F'), 0, false},
      {"jpeg", jpeg_insert_equation_data, jpeg_read_equation_data, std::string("\xFF\xD8\xFF\xE0 image \xFF\xD9"), 2,
       true},
      {"gif", gif_insert_equation_data, gif_read_equation_data, std::string("GIF89a image\x01\x02\x00\x3B", 16), 2,
       true},
      {"png", png_insert_equation_data, png_read_equation_data, small_png(), 12, false},
  };
  return all;
}

const picture_form& form(std::string_view name) {
  for (const picture_form& f : forms()) {
    if (f.name == name) return f;
  }
  throw std::logic_error("no such form");
}

// Writes `source` with `data` through the form's writer and answers the annotated file's bytes.
std::string annotate(const picture_folder& folder, const picture_form& f, std::string_view data) {
  write_bytes(folder / "source", f.source);
  EXPECT_TRUE(f.writer(folder / "source", folder / "target", data)) << f.name;
  return read_bytes(folder / "target");
}

TEST(PictureData, EachFormReadsBackWhatItsWriterStoredAndKeepsThePicture) {
  for (const picture_form& f : forms()) {
    // The sizes lie around the limits of the layouts: 255 is the largest GIF sub-block, 8200 goes
    // past 8192 bytes, and 70000 needs more than one JPEG segment.
    for (const std::size_t size : {0u, 1u, 127u, 254u, 255u, 256u, 300u, 1000u, 8200u, 70000u}) {
      SCOPED_TRACE(std::string(f.name) + " " + std::to_string(size));
      picture_folder folder;
      const std::string data = printable_data(size);
      const std::string file = annotate(folder, f, data);
      // Everything before this offset precedes the annotation; the tail, such as the two bytes FF
      // D9 of a JPEG, must follow it unchanged.
      const std::size_t head = f.source.size() - f.tail;
      // The BMP header's file size (bytes 2 to 5) counts the data; the rest stays.
      const std::size_t kept = f.name == std::string_view("bmp") ? 6 : 0;
      EXPECT_EQ(file.substr(kept, head - kept), f.source.substr(kept, head - kept));
      EXPECT_EQ(file.substr(file.size() - f.tail), f.source.substr(head));
      std::string read;
      ASSERT_TRUE(f.reader(folder / "target", read));
      EXPECT_EQ(read, f.reads_zero ? data + '\0' : data);
    }
  }
}

struct form_bytes_case {
  const char* form;
  std::size_t size;
  std::size_t growth;
  std::string annotation_start;  // the first bytes the writer inserts
  std::string file_end;
};

TEST(PictureData, FormsAddTheirExactBytes) {
  const std::string png_iend = small_png().substr(small_png().size() - 12);
  const form_bytes_case cases[] = {
      // "VelmoranQJF " and nothing after it for empty data.
      {"bmp", 0, 12, "VelmoranQJF ", "VelmoranQJF "},
      // FF FE, the length n + 12 = 112 counting itself, "Velmorant", the data, 00, then FF D9.
      {"jpeg", 100, 100 + 14, std::string("\xFF\xFE\x00\x70Velmorant", 13), std::string("\x00\xFF\xD9", 3)},
      // 00, 21 FF 0B, "VelmoranQJF", sub-blocks 255 + 255 + 255 + 235, then 00 3B.
      {"gif", 1000, 4 + 11 + 1000 + 4, std::string("\x00\x21\xFF\x0BVelmoranQJF\xFF", 16), std::string("\x00\x3B", 2)},
      // The length n + 10, "tEXt", "Velmorant" 00, the data and the CRC, then IEND as before.
      {"png", 50, 4 + 4 + 10 + 50 + 4, std::string("\x00\x00\x00\x3CtEXtVelmorant\x00", 18), png_iend},
  };
  for (const form_bytes_case& c : cases) {
    SCOPED_TRACE(c.form);
    const picture_form& f = form(c.form);
    picture_folder folder;
    const std::string file = annotate(folder, f, printable_data(c.size));
    // Stops here on a wrong size, because the offsets below are counted from both ends of the
    // file. For the GIF the 4 + 11 + 1000 + 4 bytes are the head, the signature, the data and four
    // size bytes; the 00 that closes the sub-blocks is the source's own.
    ASSERT_EQ(file.size(), f.source.size() + c.growth);
    const std::size_t head = f.source.size() - f.tail;
    EXPECT_EQ(file.substr(head, c.annotation_start.size()), c.annotation_start);
    EXPECT_EQ(file.substr(file.size() - c.file_end.size()), c.file_end);
  }
}

TEST(PictureData, BmpFileSizeCountsTheAppendedData) {
  picture_folder folder;
  const std::string file = annotate(folder, form("bmp"), printable_data(300));
  EXPECT_EQ(file.substr(0, 6), std::string("BM\x76\x01\x00\x00", 6));  // 62 + 12 + 300 = 0x176
  // A source that does not start with "BM" has no size field to update, so its bytes must come
  // through unchanged, with the annotation behind them.
  write_bytes(folder / "source", "no header");
  ASSERT_TRUE(bmp_append_equation_data(folder / "source", folder / "target", "data"));
  EXPECT_EQ(read_bytes(folder / "target"), "no headerVelmoranQJF data");
}

TEST(PictureData, GifDataLiesInValidSubBlocks) {
  const picture_form& f = form("gif");
  // 256 and 382 are the telling sizes: cut greedily they would leave a last sub-block of 1 or 127
  // bytes, below the 0x80 demanded further down. 383 can be cut as 255 + 128.
  for (const std::size_t size : {1u, 128u, 255u, 256u, 382u, 383u, 1000u, 5000u}) {
    SCOPED_TRACE(size);
    picture_folder folder;
    const std::string data = printable_data(size);
    const std::string file = annotate(folder, f, data);
    // The first size byte: behind the source without its 00 3B, the four bytes 00 21 FF 0B and the
    // 11-byte signature.
    std::size_t at = f.source.size() - 2 + 4 + 11;
    std::string joined;
    while (file[at] != '\0') {
      const auto length = static_cast<unsigned char>(file[at]);
      // Every sub-block after the first is long enough that its size byte is not printable.
      if (!joined.empty()) {
        EXPECT_GE(length, 0x80);
      }
      joined += file.substr(at + 1, length);
      at += 1 + length;
      // Keeps a wrong size byte from carrying the walk past the end of the file before the next
      // byte is read.
      ASSERT_LT(at, file.size());
    }
    EXPECT_EQ(joined, data);
    EXPECT_EQ(file.substr(at), std::string("\x00\x3B", 2));
  }
}

TEST(PictureData, PngChunkCarriesTheStandardCrc) {
  picture_folder folder;
  const std::string data = printable_data(77);
  const std::string file = annotate(folder, form("png"), data);
  const std::size_t chunk = form("png").source.size() - 12;
  // The CRC of a PNG chunk covers its type and data but not the length field, so the four length
  // bytes are skipped. The 10 bytes are the keyword and its 00.
  const std::string type_and_data = file.substr(chunk + 4, 4 + 10 + data.size());
  const auto expected = static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(type_and_data.data()), static_cast<uInt>(type_and_data.size())));
  const std::string stored = file.substr(chunk + 4 + type_and_data.size(), 4);
  std::uint32_t crc = 0;
  // PNG stores the CRC with its high byte first.
  for (const char c : stored) crc = crc << 8 | static_cast<unsigned char>(c);
  EXPECT_EQ(crc, expected);
}

TEST(PictureData, JpegDataTooLongForOneSegmentIsSplit) {
  picture_folder folder;
  // One segment's length field reaches at most 65,535, and 12 of these go to the field itself, the
  // signature and the final 00, which leaves 65,523 for data.
  const std::string data = printable_data(65523 + 1000);
  const std::string file = annotate(folder, form("jpeg"), data);
  const std::size_t first = form("jpeg").source.size() - 2;
  // A full segment of 65,523 data bytes, then one of the rest.
  EXPECT_EQ(file.substr(first, 4), "\xFF\xFE\xFF\xFF");
  // The length counts itself but not the two marker bytes, so the next segment starts 2 + 0xFFFF
  // bytes on. Its own length is 1000 + 12 = 1012 = 0x03F4.
  EXPECT_EQ(file.substr(first + 2 + 0xFFFF, 4), std::string("\xFF\xFE\x03\xF4", 4));
  EXPECT_EQ(file.size(), form("jpeg").source.size() + data.size() + 2 * 14);
}

TEST(PictureData, SignatureAcrossTheBlockBorderIsFound) {
  // The signature is 12 bytes long with its space. At 8192 - 12 it ends exactly at the border, at
  // 8192 - 11 only the space lies behind it, and at 8192 - 1 only the first letter lies before it.
  for (const std::size_t offset : {8192u - 13, 8192u - 12, 8192u - 11, 8192u - 1, 8192u, 16384u - 6}) {
    SCOPED_TRACE(offset);
    picture_folder folder;
    write_bytes(folder / "picture.bmp", std::string(offset, 'B') + "VelmoranQJF equation");
    std::string read;
    ASSERT_TRUE(bmp_read_equation_data(folder / "picture.bmp", read));
    EXPECT_EQ(read, "equation");
  }
}

TEST(PictureData, OlderGifLayoutStaysReadable) {
  for (const std::size_t size : {0u, 100u, 255u, 1000u}) {
    SCOPED_TRACE(size);
    picture_folder folder;
    const std::string data = printable_data(size);
    // Here one FF stands before the whole data, whatever its length, with no further size bytes.
    // With 1000 bytes, the byte after the first 255 is therefore printable data, where the current
    // layout would have a size of 0x80 or more.
    write_bytes(folder / "old.gif", std::string("GIF89a\x00\x21\xFF\x0BVelmoranQJF\xFF", 22) + data +
                                        std::string("\x00\x3B", 2));
    std::string read;
    ASSERT_TRUE(gif_read_equation_data(folder / "old.gif", read));
    EXPECT_EQ(read, data + '\0');
  }
}

struct malformed_case {
  const char* what;
  reader_fn reader;
  std::string file;
};

TEST(PictureData, MalformedAnnotationsYieldNoData) {
  const std::string gif_head("GIF89a\x00\x21\xFF\x0BVelmoranQJF", 21);
  // In the first case a complete segment follows the stray word and still must not be read. The
  // length cases go both ways: too large for the file, or too small for the fields it has to
  // count, such as 5 where a JPEG segment needs at least 12.
  const malformed_case cases[] = {
      {"jpeg word before the segment", jpeg_read_equation_data,
       std::string("\xFF\xD8 Velmorant \xFF\xFE\x00\x0EVelmorantab\x00\xFF\xD9", 30)},
      {"jpeg length past the end", jpeg_read_equation_data, std::string("\xFF\xFE\xFF\xFFVelmorantab\x00\xFF\xD9", 18)},
      {"jpeg length below its own fields", jpeg_read_equation_data,
       std::string("\xFF\xFE\x00\x05Velmorant\xFF\xD9", 15)},
      {"png length past the end", png_read_equation_data,
       std::string("\xFF\xFF\xFF\xF0tEXtVelmorant\x00" "ab", 20)},
      {"png length below the keyword", png_read_equation_data,
       std::string("\x00\x00\x00\x03tEXtVelmorant\x00" "ab", 20)},
      {"png without a text chunk", png_read_equation_data,
       std::string("\x00\x00\x00\x0CzTXtVelmorant\x00" "ab", 20)},
      {"png signature at the start", png_read_equation_data, "Velmorant\0ab"},
      {"gif without the extension head", gif_read_equation_data,
       std::string("GIF89a\x00\x21\xFE\x0BVelmoranQJF\x03" "abc\x00\x3B", 27)},
      {"gif sub-block past the end", gif_read_equation_data, gif_head + std::string("\x80" "abc\x00\x3B", 6)},
      {"gif without a terminator", gif_read_equation_data, gif_head + std::string("\x03" "abc", 4)},
      {"gif signature at the end", gif_read_equation_data, gif_head},
      {"bmp shorter than the signature", bmp_read_equation_data, "Velmo"},
      {"jpeg shorter than the signature", jpeg_read_equation_data, "Velmo"},
      {"empty file", png_read_equation_data, ""},
  };
  for (const malformed_case& c : cases) {
    SCOPED_TRACE(c.what);
    picture_folder folder;
    write_bytes(folder / "picture", c.file);
    std::string read = "untouched";
    EXPECT_FALSE(c.reader(folder / "picture", read));
    EXPECT_EQ(read, "untouched");
  }
  std::string read;
  EXPECT_FALSE(bmp_read_equation_data("/nonexistent/picture.bmp", read));
}

TEST(PictureData, FailedWriterLeavesTheTargetAsItWas) {
  for (const picture_form& f : forms()) {
    SCOPED_TRACE(f.name);
    picture_folder folder;
    write_bytes(folder / "target", "keep");
    EXPECT_FALSE(f.writer(folder / "missing", folder / "target", "data"));
    // Forms with a tail need a picture end to insert before, which a single byte cannot supply.
    // BMP data is simply appended to whatever is there, so that form is left out.
    if (f.tail > 0) {
      write_bytes(folder / "short", "x");
      EXPECT_FALSE(f.writer(folder / "short", folder / "target", "data"));
    }
    EXPECT_EQ(read_bytes(folder / "target"), "keep");
    write_bytes(folder / "source", f.source);
    EXPECT_FALSE(f.writer(folder / "source", folder / "no folder" / "target", "data"));
    const std::vector<std::string> left = folder.names();
    // Only the files written here may remain, "target", "source" and for some forms "short"; a
    // leftover working file would raise the count.
    EXPECT_EQ(left.size(), f.tail > 0 ? 3u : 2u);
  }
}

}  // namespace
