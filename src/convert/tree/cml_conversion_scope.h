#pragma once

#include <string>

class CMlPreference;

// The colour that marks a symbol the target version does not know.
inline constexpr int default_mark_color = 0xFF0000;

// The highest own symbol id of the target version; -1 when the version is unknown.
extern int gTargetMaxSymbolId;
extern int gMarkColor;

// Sets the process-wide state of one conversion (the current preferences, the target's highest
// symbol id, the mark colour and the XML node-name prefix) and clears it again when the
// conversion ends, so that no conversion sees what the one before it left.
class CMlConversionScope {
 public:
  explicit CMlConversionScope(CMlPreference* preference, int targetMaxSymbolId = -1,
                              const std::string& xmlNamePrefix = {});
  ~CMlConversionScope();
  CMlConversionScope(const CMlConversionScope&) = delete;
  CMlConversionScope& operator=(const CMlConversionScope&) = delete;
};
