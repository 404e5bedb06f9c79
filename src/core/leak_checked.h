#pragma once

// VELMORANT_LEAK_CHECKED is defined in a build whose leaks a sanitizer reports, under GCC or Clang.
#if defined(__SANITIZE_ADDRESS__)
#define VELMORANT_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define VELMORANT_LEAK_CHECKED 1
#endif
#endif
