// Compiled into every program that uses the engine (not into the library, where nothing would
// pull it in): the engine's tables are registered before main runs.

#include "templates/engine_tables.h"

namespace {

struct engine_tables_at_start {
  engine_tables_at_start() { register_engine_tables(); }
};

const engine_tables_at_start at_start;

}  // namespace
