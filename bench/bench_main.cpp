// The main of every benchmark program: starts the engine, then runs the benchmarks.

#include <benchmark/benchmark.h>

#include "templates/engine_tables.h"

int main(int argc, char** argv) {
  start_engine();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
