/*
 * Prints the failed check's place first, because abort ends the process.
 */
#include "core/invariant.h"

#include <cstdio>
#include <cstdlib>

void invariant_failed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant failed: %s\n", file, line, condition);
  std::abort();
}
