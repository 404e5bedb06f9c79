#pragma once

// A state the code rules out. Debug and test builds check it and abort with the place and the
// condition; with NDEBUG the check is compiled out and the code after it keeps release builds
// safe.
#ifdef NDEBUG
#define VELMORANT_ASSERT(condition) static_cast<void>(0)
#else
#define VELMORANT_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : invariant_failed(#condition, __FILE__, __LINE__))
#endif

// Reports a failed VELMORANT_ASSERT on standard error and aborts.
[[noreturn]] void invariant_failed(const char* condition, const char* file, int line);
