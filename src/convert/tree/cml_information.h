#pragma once

#include <string>

#include "convert/tree/cml_params.h"

// The header block ("\INFORMATION") of an own text: the platform and own-format version a
// conversion targets, and the highest own symbol id that version knows.
class CMlInformation {
 public:
  virtual ~CMlInformation() = default;

  // The version from its text ("v8.42" gives 842); true when the version tables hold it.
  bool SetVersionFromText(short platform, const std::string& text);
  bool SetVersionFromNumber(short platform, short number);
  short GetVersion() const { return version; }
  short GetMaxSymbolId() const { return maxSymbolId; }
  // The header block, dated with the clock of the platform services.
  std::string GenerateQjf(const ImportParams* params) const;
  void AppendQjf(std::string& out, const ImportParams* params) const;
  bool LookUpVersion();

  short platform = platform_windows;  // every nonzero value counts as Mac
  std::string versionText;
  short version = 0;
  short maxSymbolId = -1;
};
