// Linked into every fuzz target: libFuzzer calls this once before the first input. The targets
// start as the program does, so paste and open reach the conversions the program registers.

#include "app/program/start_app.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  start_app();
  return 0;
}
