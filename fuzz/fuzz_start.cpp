// Linked into every fuzz target: libFuzzer calls this once before the first input.

#include "templates/engine_tables.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  start_engine();
  return 0;
}
