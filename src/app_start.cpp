// Compiled into every program that uses the application layer (not into its library, where
// nothing would pull it in): the conversions and pictures the editor's paste and copy ask of the
// layers above it are registered before main runs.

#include "app/clipboard_conversions.h"

namespace {

struct app_tables_at_start {
  app_tables_at_start() { register_clipboard_conversions(); }
};

const app_tables_at_start at_start;

}  // namespace
