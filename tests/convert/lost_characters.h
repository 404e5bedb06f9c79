#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "convert/import/cml_reader_text.h"
#include "convert/tree/cml_warning.h"

// The characters an import's warnings say became a question mark although the own text holds them: every
// character but those beyond the 16-bit plane and the private-use ones, which mean nothing outside their own font.
// A warning that names no character is listed as it stands.
inline std::vector<std::string> needlessly_lost_characters(const CMlWarning& warnings) {
  std::vector<std::string> lost;
  for (const CMlWarning::Record& record : warnings.GetRecords()) {
    if (unsupported_character != record.message.data()) continue;
    const std::string construct = record.construct.data();
    if (construct.rfind("#x", 0) != 0) {
      lost.push_back(construct);
      continue;
    }
    const unsigned long code = std::strtoul(construct.c_str() + 2, nullptr, 16);
    if (code > 0xFFFF || (code >= 0xE000 && code < 0xF900)) continue;
    lost.push_back(construct);
  }
  return lost;
}
