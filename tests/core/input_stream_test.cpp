/*
 * Checks a byte stream over a block of memory, mostly through its base class reference, so that
 * the interface's contract is what gets tested. Errors are thrown as unsigned long codes, and two
 * states are kept apart: no block at all, and a block with no bytes left. A missing block is
 * reported first, then an empty read is answered with zero, and after that the end of data counts
 * as an error. Opening a new block makes the stream usable again after a reset.
 */
#include "core/mybufferinputstream.h"
#include "core/mystring.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view sample = "abcdef";

// The code an operation throws, or nothing when it returns normally.
std::optional<unsigned long> thrown_code(const std::function<void()>& operation) {
  // A handler for unsigned long matches that exact type, without integer conversion. A code thrown
  // as int would pass through and fail the test.
  try {
    operation();
  } catch (unsigned long code) {
    return code;
  }
  return std::nullopt;
}

struct operation_case {
  const char* name;
  std::function<void(myinputstream&)> run;
};

// Every operation that needs at least one byte left.
const operation_case byte_operations[] = {
    {"peek", [](myinputstream& s) { s.peek(); }},
    {"get", [](myinputstream& s) { s.get(); }},
    {"read", [](myinputstream& s) {
       std::array<std::uint8_t, 4> dst{};
       s.read(dst.data(), 4);
     }},
    {"skip 0", [](myinputstream& s) { s.skip(0); }},
    {"skip 1", [](myinputstream& s) { s.skip(1); }},
};

TEST(InputStream, NullBlockThrowsNoBuffer) {
  EXPECT_EQ(thrown_code([] { mybufferinputstream stream(nullptr, 4); }), stream_error_no_buffer);

  mybufferinputstream stream(sample.data(), sample.size());
  // The null pointer decides, not the length: a length of 0 does not make a null block acceptable.
  EXPECT_EQ(thrown_code([&] { stream.open(nullptr, 0); }), stream_error_no_buffer);
}

TEST(InputStream, EveryOperationButAvailableThrowsNoBufferOnceTheBlockIsForgotten) {
  const std::function<void(myinputstream&)> forget[] = {
      [](myinputstream& s) { s.reset(); },
      [](myinputstream& s) { s.close(); },
  };
  std::vector<operation_case> operations(std::begin(byte_operations), std::end(byte_operations));
  operations.push_back({"rewind", [](myinputstream& s) { s.rewind(); }});
  // These two reads return 0 while a block is present, even at its end. Here they must throw, so
  // the check for a block has to come before the check for an empty read.
  operations.push_back({"read to null", [](myinputstream& s) { s.read(nullptr, 4); }});
  operations.push_back({"read 0", [](myinputstream& s) {
                          std::uint8_t dst = 0;
                          s.read(&dst, 0);
                        }});
  for (const auto& forget_block : forget) {
    for (const auto& op : operations) {
      mybufferinputstream buffer(sample.data(), sample.size());
      myinputstream& stream = buffer;
      // Moving off the first byte makes the block be forgotten from the middle of reading.
      stream.get();
      forget_block(stream);
      EXPECT_EQ(stream.available(), 0u);
      EXPECT_EQ(thrown_code([&] { op.run(stream); }), stream_error_no_buffer) << op.name;
    }
  }
}

TEST(InputStream, ByteOperationsThrowEndOfDataAtTheEnd) {
  struct start_case {
    const char* name;
    std::string_view block;
    std::uint32_t consumed;
  };
  const start_case starts[] = {
      {"empty block", std::string_view("", 0), 0},
      {"after the last byte", sample, static_cast<std::uint32_t>(sample.size())},
  };
  for (const auto& start : starts) {
    for (const auto& op : byte_operations) {
      mybufferinputstream buffer(start.block.data(),
                                 static_cast<std::uint32_t>(start.block.size()));
      myinputstream& stream = buffer;
      for (std::uint32_t i = 0; i < start.consumed; ++i) {
        stream.get();
      }
      EXPECT_EQ(stream.available(), 0u) << start.name;
      EXPECT_EQ(thrown_code([&] { op.run(stream); }), stream_error_end_of_data)
          << start.name << ", " << op.name;
      // The failed operation must leave the position at the end.
      EXPECT_EQ(stream.available(), 0u) << start.name << ", " << op.name;
    }
  }
}

TEST(InputStream, EmptyReadsGiveZeroWithoutMovingEvenAtTheEnd) {
  mybufferinputstream buffer(sample.data(), 2);
  myinputstream& stream = buffer;
  std::uint8_t dst = 0;
  EXPECT_EQ(stream.read(nullptr, 2), 0u);
  EXPECT_EQ(stream.read(&dst, 0), 0u);
  EXPECT_EQ(stream.available(), 2u);
  // With both bytes skipped, the same empty reads must still return 0 instead of throwing end of
  // data.
  stream.skip(2);
  EXPECT_EQ(stream.read(nullptr, 2), 0u);
  EXPECT_EQ(stream.read(&dst, 0), 0u);
}

TEST(InputStream, ReadsBytesInOrder) {
  mybufferinputstream buffer(sample.data(), static_cast<std::uint32_t>(sample.size()));
  myinputstream& stream = buffer;
  EXPECT_EQ(stream.available(), 6u);
  EXPECT_EQ(stream.peek(), 'a');
  EXPECT_EQ(stream.peek(), 'a');
  EXPECT_EQ(stream.get(), 'a');
  EXPECT_EQ(stream.available(), 5u);

  std::array<char, 8> dst{};
  EXPECT_EQ(stream.read(dst.data(), 2), 2u);
  EXPECT_EQ(std::string_view(dst.data(), 2), "bc");
  stream.skip(1);
  EXPECT_EQ(stream.get(), 'e');

  // Zeroing the array puts a terminator after the single byte read next, which the string_view
  // built from a bare pointer relies on.
  dst.fill('\0');
  // A read longer than the rest is cut: one byte is left, so 10 requested gives 1. The next read
  // finds nothing and throws rather than returning 0.
  EXPECT_EQ(stream.read(dst.data(), 10), 1u);
  EXPECT_EQ(std::string_view(dst.data()), "f");
  EXPECT_EQ(stream.available(), 0u);
  EXPECT_EQ(thrown_code([&] { stream.read(dst.data(), 10); }), stream_error_end_of_data);
}

TEST(InputStream, ReadsTheBytesOfAString) {
  mystring text;
  // The zero byte in the middle shows that the stream takes the string's stored length and does
  // not stop at a terminator.
  ASSERT_TRUE(text.assign_bytes("a\0b", 3));
  mybufferinputstream stream(text);
  EXPECT_EQ(stream.available(), 3u);
  std::array<char, 3> dst{};
  EXPECT_EQ(stream.read(dst.data(), 3), 3u);
  EXPECT_EQ(std::string_view(dst.data(), 3), std::string_view("a\0b", 3));

  const mystring empty;
  mybufferinputstream empty_stream(empty);
  EXPECT_EQ(empty_stream.available(), 0u);
  // An empty string still supplies a block, so the error is end of data and not no buffer.
  EXPECT_EQ(thrown_code([&] { empty_stream.peek(); }), stream_error_end_of_data);
}

TEST(InputStream, SkipStopsAtTheEnd) {
  mybufferinputstream buffer(sample.data(), static_cast<std::uint32_t>(sample.size()));
  myinputstream& stream = buffer;
  stream.skip(3);
  EXPECT_EQ(stream.peek(), 'd');
  // Three bytes are left, so skipping 10 stops at the end without an error. The same call throws
  // once nothing is left.
  stream.skip(10);
  EXPECT_EQ(stream.available(), 0u);
  EXPECT_EQ(thrown_code([&] { stream.skip(10); }), stream_error_end_of_data);
}

TEST(InputStream, RewindAndOpenStartAgainFromTheFirstByte) {
  mybufferinputstream buffer(sample.data(), static_cast<std::uint32_t>(sample.size()));
  myinputstream& stream = buffer;
  stream.skip(10);
  stream.rewind();
  EXPECT_EQ(stream.available(), 6u);
  EXPECT_EQ(stream.get(), 'a');

  constexpr std::string_view other = "xy";
  buffer.open(other.data(), static_cast<std::uint32_t>(other.size()));
  EXPECT_EQ(stream.available(), 2u);
  EXPECT_EQ(stream.get(), 'x');

  stream.reset();
  // The block may start anywhere in a larger buffer: offset 4 with length 2 covers "ef".
  buffer.open(sample.data() + 4, 2);
  EXPECT_EQ(stream.get(), 'e');
}

}  // namespace
