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

// A state the tree's own invariants rule out, met on a path that still has a safe way out:
//   if (NEVER(radicand == nullptr)) return;
// Debug and test builds stop there with the place and the condition; with NDEBUG NEVER(x) is
// just x, so a release build takes the way out. Outside data never reaches such a state unless a
// reader lets it through, and then the reader is what to mend.
#ifdef NDEBUG
#define NEVER(condition) static_cast<bool>(condition)
#else
#define NEVER(condition) ((condition) ? (invariant_failed("NEVER(" #condition ")", __FILE__, __LINE__), true) : false)
#endif

// Reports a failed VELMORANT_ASSERT or NEVER on standard error and aborts.
[[noreturn]] void invariant_failed(const char* condition, const char* file, int line);
