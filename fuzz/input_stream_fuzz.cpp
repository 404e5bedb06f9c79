#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "core/mybufferinputstream.h"

namespace {

void require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// What a buffer stream over `block` must do, kept as plain state.
struct stream_model {
  const std::uint8_t* block = nullptr;
  std::uint32_t size = 0;
  std::uint32_t position = 0;

  std::uint32_t available() const { return block == nullptr ? 0 : size - position; }
  // The code a byte-consuming operation must throw, if any.
  std::optional<unsigned long> byte_error() const {
    if (block == nullptr) {
      return stream_error_no_buffer;
    }
    if (position == size) {
      return stream_error_end_of_data;
    }
    return std::nullopt;
  }
};

// Throwing is slow; past a few throws an input mostly repeats itself.
constexpr int max_throws = 16;

// Runs operations, checking that each throws exactly the expected code or nothing.
class checked_runner {
 public:
  template <typename Operation>
  bool run(std::optional<unsigned long> expected, Operation operation) {
    try {
      operation();
    } catch (unsigned long code) {
      require(expected == code);
      ++throws_;
      return false;
    }
    require(!expected);
    return true;
  }
  bool worn_out() const { return throws_ >= max_throws; }

 private:
  int throws_ = 0;
};

enum operation : std::uint8_t {
  op_open, op_reset, op_close, op_rewind, op_available, op_get, op_peek, op_read, op_skip
};

}  // namespace

// Input: one byte giving the length of a block, the block, then operations (one byte each,
// read and skip and open followed by an argument byte) run against the stream and a model.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::uint32_t block_size =
      std::min<std::uint32_t>(data[0], static_cast<std::uint32_t>(size - 1));
  // A heap copy of exactly the block's size lets the address sanitizer catch reads past it.
  const std::vector<std::uint8_t> block(data + 1, data + 1 + block_size);
  const std::uint8_t* const program = data + 1 + block_size;
  const std::size_t program_size = size - 1 - block_size;

  // A vector's data() of an empty vector may be null; the model needs a real pointer.
  static const std::uint8_t empty = 0;
  const std::uint8_t* const block_data = block.empty() ? &empty : block.data();
  mybufferinputstream stream(block_data, block_size);
  myinputstream& in = stream;
  stream_model model{block_data, block_size, 0};

  checked_runner runner;
  for (std::size_t pc = 0; pc < program_size && !runner.worn_out(); ++pc) {
    const auto op = static_cast<operation>(program[pc] % (op_skip + 1));
    const bool use_null = program[pc] >= 0x80;
    const std::uint32_t argument = pc + 1 < program_size ? program[pc + 1] : 0;
    switch (op) {
      case op_open: {
        ++pc;
        const std::uint32_t offset = std::min(argument, block_size);
        const std::uint8_t* const start = use_null ? nullptr : block_data + offset;
        const auto expected = use_null ? std::optional(stream_error_no_buffer) : std::nullopt;
        const bool opened =
            runner.run(expected, [&] { stream.open(start, block_size - offset); });
        if (opened) {
          model = {start, block_size - offset, 0};
        }
        break;
      }
      case op_reset:
        in.reset();
        model = {};
        break;
      case op_close:
        in.close();
        model = {};
        break;
      case op_rewind:
        if (runner.run(model.block == nullptr ? std::optional(stream_error_no_buffer)
                                              : std::nullopt,
                       [&] { in.rewind(); })) {
          model.position = 0;
        }
        break;
      case op_available:
        require(in.available() == model.available());
        break;
      case op_get:
      case op_peek: {
        std::uint8_t byte = 0;
        if (runner.run(model.byte_error(), [&] { byte = op == op_get ? in.get() : in.peek(); })) {
          require(byte == model.block[model.position]);
          model.position += op == op_get ? 1 : 0;
        }
        break;
      }
      case op_read: {
        ++pc;
        std::vector<std::uint8_t> dst(argument);
        std::uint8_t* const target = use_null ? nullptr : dst.data();
        std::optional<unsigned long> expected = model.byte_error();
        if (model.block != nullptr && (target == nullptr || argument == 0)) {
          expected.reset();
        }
        std::uint32_t count = 0;
        if (runner.run(expected, [&] { count = in.read(target, argument); })) {
          const std::uint32_t want = target == nullptr ? 0 : std::min(argument, model.available());
          require(count == want);
          require(count == 0 || std::memcmp(dst.data(), model.block + model.position, count) == 0);
          model.position += count;
        }
        break;
      }
      case op_skip:
        ++pc;
        if (runner.run(model.byte_error(), [&] { in.skip(argument); })) {
          model.position += std::min(argument, model.available());
        }
        break;
    }
    require(in.available() == model.available());
  }
  return 0;
}
