#include "core/myvm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

unsigned long thrown_code(void (*action)()) {
  try {
    action();
  } catch (unsigned long code) {
    return code;
  }
  return 0;
}

TEST(MyVm, AllocAndReallocKeepTheBytes) {
  EXPECT_EQ(global_vm.alloc(0), nullptr);
  EXPECT_EQ(global_vm.realloc(nullptr, 16), nullptr);

  auto* const block = static_cast<char*>(global_vm.alloc(4));
  ASSERT_NE(block, nullptr);
  std::memcpy(block, "abc", 4);
  const vm_ptr<char[]> grown(static_cast<char*>(global_vm.realloc(block, 4096)));
  EXPECT_STREQ(grown.get(), "abc");
}

TEST(MyVm, ExhaustionThrowsCode1) {
  EXPECT_EQ(thrown_code([] { global_vm.alloc(SIZE_MAX); }), 1u);
  // A refused resize leaves the block with its owner.
  EXPECT_EQ(thrown_code([] {
              const vm_ptr<char> block(static_cast<char*>(global_vm.alloc(1)));
              global_vm.realloc(block.get(), SIZE_MAX);
            }),
            1u);
}

// Handed on to the heap, any of the sentinels would abort the process; ignored, the process runs
// on to its normal end.
TEST(MyVm, FreeIgnoresSentinelValues) {
  EXPECT_EXIT(
      {
        for (const std::uintptr_t sentinel :
             {std::uintptr_t{0}, std::uintptr_t{1}, UINTPTR_MAX, std::uintptr_t{0xEDEDEDED}}) {
          global_vm.free(reinterpret_cast<void*>(sentinel));
        }
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
