/*
 * Fixes the byte layout of a packed blob and checks that packing and unpacking undo each other,
 * refuse bad input and carry nothing over between calls. A blob is two signature bytes, a
 * little-endian length field holding the data size plus 10, a raw DEFLATE stream and the CRC-32 of
 * the data. The helpers turn a holder and its length into a plain byte vector, with an empty
 * vector for failure, so most tests are simple comparisons. zlib serves as the independent
 * reference for checksums and for blobs framed by hand.
 */
#include "core/blob.h"
#include "core/blob_crc32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <zlib.h>

namespace {

using bytes = std::vector<std::uint8_t>;

bytes to_bytes(std::string_view text) { return bytes(text.begin(), text.end()); }

// The blob's bytes (without the spare byte of its buffer), or empty when packing failed.
bytes pack(const bytes& data) {
  // Starts at -1 so that the check for 0 after a failure proves that the call set the length
  // itself.
  int length = -1;
  const auto holder = blob_pack(data.data(), data.size(), &length);
  if (!holder) {
    EXPECT_EQ(length, 0);
    return {};
  }
  // The buffer holds one zero byte more than the reported length; it is not part of the blob and
  // is left out of the returned copy.
  EXPECT_EQ(holder->buffer.size(), static_cast<std::size_t>(length) + 1);
  EXPECT_EQ(holder->buffer.back(), 0);
  return bytes(holder->buffer.begin(), holder->buffer.begin() + length);
}

// The blob with [begin, end) packed as a shared section, or empty when packing failed.
bytes pack_shared(const bytes& data, std::size_t begin, std::size_t end) {
  int length = -1;
  const auto holder = blob_pack_shared(data.data(), data.size(), begin, end, &length);
  if (!holder) {
    EXPECT_EQ(length, 0);
    return {};
  }
  EXPECT_EQ(holder->buffer.size(), static_cast<std::size_t>(length) + 1);
  return bytes(holder->buffer.begin(), holder->buffer.begin() + length);
}

// True when the blob is refused: null and an out_length of 0.
bool refused(const bytes& blob) {
  // Both signs of a refusal are required: a null holder with the -1 still in place would not
  // count.
  int length = -1;
  const auto holder = blob_unpack(blob.data(), blob.size(), &length);
  return holder == nullptr && length == 0;
}

// Writes the lowest byte first on any machine: 13 is stored as 0D 00 00 00. The blob must already
// reach to at + 4.
void store_u32(bytes& blob, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    blob[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

std::uint32_t zlib_crc32(const bytes& data) {
  return static_cast<std::uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
}

// A blob framed by hand around a raw DEFLATE stream of data, with the given length field.
bytes frame(const bytes& data, std::uint32_t length_field) {
  // Builds blobs that blob_pack itself would not make, such as one above the size cap, so that the
  // unpacking side is tested on its own.
  z_stream z{};
  // Negative window bits give a raw DEFLATE stream without zlib's own header and checksum, which
  // would otherwise stand between the length field and the CRC.
  EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // Six bytes for signature and length field, the most the stream can need, and four for the CRC.
  // The output space given to deflate is therefore the size less 10.
  bytes blob(6 + deflateBound(&z, data.size()) + 4);
  blob[0] = 0x1F;
  blob[1] = 0x8B;
  store_u32(blob, 2, length_field);
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = blob.data() + 6;
  z.avail_out = static_cast<uInt>(blob.size() - 10);
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  blob.resize(6 + z.total_out + 4);
  deflateEnd(&z);
  // Has to follow the resize: the CRC belongs right behind the stream's real end, not behind the
  // space reserved for it.
  store_u32(blob, blob.size() - 4, zlib_crc32(data));
  return blob;
}

// About 100 KB of equation text in the program's own text format style.
bytes equation_text() {
  std::string text;
  // The running number and the changing limit of the sum keep the lines from being identical, so
  // the compressor meets both repeats and new text.
  for (int i = 0; text.size() < 100 * 1024; ++i) {
    text += "{\\frac{{\\sqrt{x_" + std::to_string(i) + "^2+y^2}}}{{\\sum_{k=0}^{" +
            std::to_string(i * 7 % 113) + "} a_k}}}\\quad\\alpha\\ne\\beta \r\n";
  }
  return to_bytes(text);
}

bytes random_bytes(std::size_t size) {
  // The fixed seed makes each call start the same sequence, so a failure can be repeated.
  std::mt19937 generator(1234);
  bytes data(size);
  for (auto& byte : data) {
    byte = static_cast<std::uint8_t>(generator());
  }
  return data;
}

// Checks the unpacked data, out_length and the zero bytes that follow the data.
void expect_unpacks_to(const bytes& blob, const bytes& data) {
  int length = -1;
  const auto holder = blob_unpack(blob.data(), blob.size(), &length);
  ASSERT_NE(holder, nullptr);
  // The reported length is the data size plus 10, as in the length field: 13 for "abc". The buffer
  // has at least one byte beyond that, so 11 or more zeros follow the data.
  ASSERT_EQ(length, static_cast<int>(data.size() + 10));
  const bytes& buffer = holder->buffer;
  ASSERT_GE(buffer.size(), static_cast<std::size_t>(length) + 1);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), buffer.begin()));
  EXPECT_TRUE(
      std::all_of(buffer.begin() + data.size(), buffer.end(), [](auto b) { return b == 0; }));
}

TEST(Blob, Crc32MatchesZlibAtEveryLengthAndAlignment) {
  const bytes data = random_bytes(4096 + 16);
  for (std::size_t offset = 0; offset < 16; ++offset) {
    // Takes every length up to 300, where short blocks and leftover bytes matter, then every 61st
    // to keep the run short. Sixteen offsets cover each start position relative to a 16-byte
    // boundary.
    for (std::size_t length = 0; length + offset <= data.size(); length += length < 300 ? 1 : 61) {
      const std::uint8_t* const start = data.data() + offset;
      ASSERT_EQ(blob_crc32(start, length), crc32(0, start, static_cast<uInt>(length)))
          << "offset " << offset << ", length " << length;
    }
  }
}

TEST(Blob, PacksToKnownBytes) {
  struct golden_case {
    std::string_view input;
    bytes blob;
  };
  // The empty input gives 12 bytes: a header with length field 0x0A, two bytes of DEFLATE and a
  // CRC of 0. For "abc" the field is 0x0D, which is 3 + 10, and the CRC 0x352441C2 stands lowest
  // byte first.
  const golden_case cases[] = {
      {"", {0x1F, 0x8B, 0x0A, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"abc",
       {0x1F, 0x8B, 0x0D, 0x00, 0x00, 0x00, 0x4B, 0x4C, 0x4A, 0x06, 0x00, 0xC2, 0x41, 0x24, 0x35}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pack(to_bytes(c.input)), c.blob) << '"' << c.input << '"';
    expect_unpacks_to(c.blob, to_bytes(c.input));
  }
}

TEST(Blob, RoundTripsVariedData) {
  struct round_trip_case {
    const char* name;
    bytes data;
  };
  bytes every_byte(256);
  for (int i = 0; i < 256; ++i) {
    every_byte[i] = static_cast<std::uint8_t>(i);
  }
  // The 70 KiB of random data are more than one stored DEFLATE block can hold, which is 65,535
  // bytes, and the zeros are the opposite extreme of very strong compression.
  const round_trip_case cases[] = {
      {"one byte", {0x00}},
      {"every byte value", every_byte},
      {"equation text", equation_text()},
      {"incompressible", random_bytes(70 * 1024)},
      {"zeros", bytes(300 * 1024, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bytes blob = pack(c.data);
    ASSERT_FALSE(blob.empty());
    expect_unpacks_to(blob, c.data);
  }
}

TEST(Blob, BytesAfterTheCrcAreIgnored) {
  bytes blob = pack(to_bytes("abc"));
  // The CRC is looked for where the DEFLATE stream ends, not in the last four bytes given, so a
  // blob can be read out of a longer buffer.
  blob.insert(blob.end(), {0x1F, 0x8B, 0xFF});
  expect_unpacks_to(blob, to_bytes("abc"));
}

TEST(Blob, DamagedBlobsAreRefused) {
  const bytes text = to_bytes("x = {-b \\pm \\sqrt{b^2 - 4ac}} \\over {2a}");
  const bytes good = pack(text);
  // The undamaged blob must be accepted first; otherwise the refusals below would prove nothing.
  ASSERT_FALSE(refused(good));
  const std::uint32_t length_field = static_cast<std::uint32_t>(text.size() + 10);

  struct damage_case {
    const char* name;
    std::function<void(bytes&)> damage;
  };
  // Each entry changes a copy of the good blob in place. The length field is tried one off, at the
  // cap, below the 10 that are always added, where the subtraction would wrap, and at the largest
  // value, where adding one wraps to 0.
  const damage_case cases[] = {
      {"first signature byte", [](bytes& b) { b[0] = 0x1E; }},
      {"second signature byte", [](bytes& b) { b[1] = 0x8C; }},
      {"bit in the DEFLATE data", [](bytes& b) { b[8] ^= 0x10; }},
      {"bit in the CRC", [](bytes& b) { b[b.size() - 2] ^= 0x01; }},
      {"length field one more", [=](bytes& b) { store_u32(b, 2, length_field + 1); }},
      {"length field one less", [=](bytes& b) { store_u32(b, 2, length_field - 1); }},
      {"length field counts zero bytes that the CRC covers",
       [=](bytes& b) {
         // Here the CRC fits the text followed by four zero bytes, and the length field counts
         // them, but the stream yields only the text. The CRC alone would pass, so the number of
         // bytes really unpacked must be compared too.
         bytes padded = text;
         padded.resize(text.size() + 4, 0);
         store_u32(b, 2, length_field + 4);
         store_u32(b, b.size() - 4, zlib_crc32(padded));
       }},
      {"length field at the cap", [](bytes& b) { store_u32(b, 2, blob_max_unpacked_size + 10); }},
      {"length field 10", [](bytes& b) { store_u32(b, 2, 10); }},
      {"length field 9", [](bytes& b) { store_u32(b, 2, 9); }},
      {"length field 0", [](bytes& b) { store_u32(b, 2, 0); }},
      {"length field wraps when one is added", [](bytes& b) { store_u32(b, 2, 0xFFFFFFFF); }},
      {"DEFLATE data runs into the CRC", [](bytes& b) { b.erase(b.end() - 1); }},
  };
  for (const auto& c : cases) {
    bytes blob = good;
    c.damage(blob);
    EXPECT_TRUE(refused(blob)) << c.name;
  }
}

TEST(Blob, EveryTruncationIsRefused) {
  const bytes blob = pack(equation_text());
  ASSERT_GT(blob.size(), 100u);
  // Size 0 is included, and the loop stops just short of the whole blob, which is valid.
  for (std::size_t size = 0; size < blob.size(); ++size) {
    // An exact-size copy lets the address sanitizer see any read past the end.
    const bytes prefix(blob.begin(), blob.begin() + size);
    ASSERT_TRUE(refused(prefix)) << "size " << size;
  }
  int length = -1;
  EXPECT_EQ(blob_unpack(nullptr, 0, &length), nullptr);
  EXPECT_EQ(length, 0);
}

TEST(Blob, SizeIsCappedAt64MiB) {
  static_assert(blob_max_unpacked_size == 64u * 1024 * 1024);
  // The cap itself is still allowed; one byte more is refused by both sides.
  const bytes at_cap(blob_max_unpacked_size, 'x');
  const bytes blob = pack(at_cap);
  ASSERT_FALSE(blob.empty());
  expect_unpacks_to(blob, at_cap);

  // For the framed blob the length field is the cap + 1 + 10, which agrees with its data, and the
  // CRC is right as well, so only the size is left as a reason to refuse it.
  const bytes over_cap(blob_max_unpacked_size + 1, 'x');
  EXPECT_TRUE(pack(over_cap).empty());
  // A well-formed blob above the cap, framed by hand.
  EXPECT_TRUE(refused(frame(over_cap, blob_max_unpacked_size + 11)));
}

TEST(Blob, PackRefusesANullBlockWithALength) {
  int length = -1;
  EXPECT_EQ(blob_pack(nullptr, 3, &length), nullptr);
  EXPECT_EQ(length, 0);
  // A null pointer is valid with a length of 0 and gives the 12-byte blob of empty data.
  ASSERT_NE(blob_pack(nullptr, 0, &length), nullptr);
  EXPECT_EQ(length, 12);
}

// Packing and unpacking keep their compression state between calls; whatever a call leaves in
// it, a finished stream, a stream stopped by damaged data or a stream on another thread, must not
// change what the next call gives.
TEST(Blob, EachCallStartsFromAFreshStream) {
  const bytes abc_blob = {0x1F, 0x8B, 0x0D, 0x00, 0x00, 0x00, 0x4B, 0x4C, 0x4A, 0x06, 0x00, 0xC2, 0x41, 0x24, 0x35};
  const bytes text = equation_text();
  const bytes text_blob = pack(text);
  bytes damaged = text_blob;
  // One bit in the middle changes, so the unpacking has already begun when the damage is met and
  // stops with its stream unfinished.
  damaged[damaged.size() / 2] ^= 0x40;
  bytes cut = text_blob;
  cut.resize(cut.size() / 2);

  struct before_case {
    const char* name;
    std::function<void()> call;
  };
  // The calls leave the state in different ways: after much output, after a refusal for size, in
  // the middle of a stream, and after a normal end.
  const before_case cases[] = {
      {"a large pack", [&] { pack(bytes(300 * 1024, 0)); }},
      {"a refused pack", [] { pack(bytes(blob_max_unpacked_size + 1, 'x')); }},
      {"an unpack stopped by damaged data", [&] { EXPECT_TRUE(refused(damaged)); }},
      {"an unpack of a cut blob", [&] { EXPECT_TRUE(refused(cut)); }},
      {"a good unpack", [&] { expect_unpacks_to(text_blob, text); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.call();
    // A small and a large input are tried in both directions, and packing must give exactly the
    // bytes it gave before, not just something that unpacks.
    EXPECT_EQ(pack(to_bytes("abc")), abc_blob);
    EXPECT_EQ(pack(text), text_blob);
    expect_unpacks_to(abc_blob, to_bytes("abc"));
    expect_unpacks_to(text_blob, text);
  }

  bytes on_other_thread;
  // The join comes before the comparison, so the result is complete when it is read.
  std::thread([&] { on_other_thread = pack(text); }).join();
  EXPECT_EQ(on_other_thread, text_blob);
}

// A shared section is compressed once per thread and reused; the blob must depend on nothing but
// the data and the range, and unpack whatever came before it.
TEST(Blob, SharedSectionsUnpackAndDoNotDependOnWhatWasPackedBefore) {
  const bytes text = equation_text();
  const std::size_t n = text.size();
  struct range_case {
    const char* name;
    std::size_t begin;
    std::size_t end;
  };
  const range_case cases[] = {
      {"no section", 0, 0},       {"empty section inside", n / 2, n / 2}, {"in the middle", n / 3, 2 * n / 3},
      {"at the start", 0, n / 2}, {"to the end", n / 2, n},               {"the whole", 0, n},
      {"one byte", 7, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const bytes first = pack_shared(text, c.begin, c.end);
    ASSERT_FALSE(first.empty());
    expect_unpacks_to(first, text);
    // With nothing to share the result must be the same as that of a plain pack, wherever the
    // empty section lies.
    if (c.begin == c.end) {
      EXPECT_EQ(first, pack(text));
    }
    EXPECT_EQ(pack_shared(text, c.begin, c.end), first) << "from the kept section";
    // Enough other sections to push this one out of what is kept.
    for (int i = 0; i < 6; ++i) {
      // The range 5 to 14 covers "0 shared " in the first text and "1 shared " in the second, so
      // each pass brings a section with different content.
      const bytes other = to_bytes("head " + std::to_string(i) + " shared " + std::to_string(i) + " tail");
      expect_unpacks_to(pack_shared(other, 5, 14), other);
    }
    EXPECT_EQ(pack_shared(text, c.begin, c.end), first) << "compressed again";
    bytes on_other_thread;
    // A new thread has no kept section and compresses its own, which must still lead to the same
    // bytes.
    std::thread([&] { on_other_thread = pack_shared(text, c.begin, c.end); }).join();
    EXPECT_EQ(on_other_thread, first);
  }
}

TEST(Blob, SharedSectionsJoinWithAnyPartsAroundThem) {
  const std::string shared(3000, 's');
  // An empty head or tail puts the section at the very start or end of the data; with "a" in front
  // its range is 1 to 3,001.
  for (const std::string head : {"", "a", "information 1"}) {
    for (const std::string tail : {"", "z", "content with more text"}) {
      SCOPED_TRACE(head + "|" + tail);
      const bytes data = to_bytes(head + shared + tail);
      expect_unpacks_to(pack_shared(data, head.size(), head.size() + shared.size()), data);
    }
  }
}

TEST(Blob, SharedRangeOutsideTheDataIsRefused) {
  const bytes data = to_bytes("abcdef");
  // The begin may not lie behind the end, and neither may exceed the size of 6. The range 7 to 7
  // is refused although it is empty, because it starts outside the data.
  EXPECT_TRUE(pack_shared(data, 4, 3).empty());
  EXPECT_TRUE(pack_shared(data, 2, 7).empty());
  EXPECT_TRUE(pack_shared(data, 7, 7).empty());
}

}  // namespace
