#pragma once

#include <array>

// From a first own-format version on, the highest own symbol id the version knows. Rows ascend.
struct version_row {
  short firstVersion;
  short maxSymbolId;
};

extern const std::array<version_row, 9> windows_versions;
extern const std::array<version_row, 23> mac_versions;
