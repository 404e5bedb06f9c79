/*
 * Takes blocks from a pool that sorts them by size class, and checks reuse, alignment, overlap and
 * the sizes beyond the classes. free wants the size along with the address, so the tests keep the
 * two together. The last test makes the same round trip through a pair of functions that take no
 * pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/mypool.h"

namespace {

bool aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % mypool::granule == 0; }

TEST(MyPool, FreedBlockIsReusedBySameSizeClassOnly) {
  mypool pool;
  void* const a = pool.alloc(40);
  ASSERT_NE(a, nullptr);
  pool.free(a, 40);
  // 33 to 48 bytes share a class; 64 does not.
  void* const other_class = pool.alloc(64);
  EXPECT_NE(other_class, a);
  EXPECT_EQ(pool.alloc(33), a);
  pool.free(other_class, 64);
}

TEST(MyPool, LiveBlocksNeverOverlapAcrossChunks) {
  mypool pool;
  const struct {
    std::size_t size;
    int count;
  } cases[] = {{1, 5000}, {16, 5000}, {17, 3000}, {256, 1000}, {mypool::largest, 600},
               // past the first megabytes, into the large chunks
               {mypool::largest, 12000}, {48, 60000}};
  struct block {
    char* at;
    std::size_t size;
  };
  std::vector<block> live;
  for (const auto& c : cases) {
    for (int i = 0; i < c.count; ++i) {
      auto* const p = static_cast<char*>(pool.alloc(c.size));
      ASSERT_NE(p, nullptr);
      EXPECT_TRUE(aligned(p)) << c.size;
      // Filling the block to its last byte would damage a neighbour if the pool had handed out
      // less than was asked.
      std::memset(p, 0xA5, c.size);
      live.push_back({p, c.size});
    }
  }
  // Once sorted by address, only neighbours need comparing: a 17-byte block at offset 0 requires
  // the next to start at 17 or later.
  std::sort(live.begin(), live.end(), [](const block& x, const block& y) { return x.at < y.at; });
  for (std::size_t i = 1; i < live.size(); ++i) {
    ASSERT_LE(live[i - 1].at + live[i - 1].size, live[i].at) << i;
  }
  for (const block& b : live) pool.free(b.at, b.size);
}

TEST(MyPool, SizesOutsideTheClassesUseTheHeap) {
  mypool pool;
  for (const std::size_t size : {std::size_t{0}, mypool::largest + 1, std::size_t{100000}}) {
    void* const p = pool.alloc(size);
    // A request for 0 bytes must still give a real address.
    ASSERT_NE(p, nullptr) << size;
    pool.free(p, size);
  }
  pool.free(nullptr, 32);
}

TEST(MyPool, NodeBlocksRoundTrip) {
  void* const p = node_block_alloc(200);
  ASSERT_NE(p, nullptr);
  std::memset(p, 0, 200);
  node_block_free(p, 200);
}

}  // namespace
