#pragma once

#include "convert/tree/cml_error.h"
#include "convert/tree/cml_warning.h"

class CMlSharedPreference;

// The colour that marks a symbol the target version does not know.
inline constexpr int default_mark_color = 0xFF0000;

// The state of one conversion: what its writers consult (the reader's preferences, the target's
// highest symbol id, the mark colour) and what it reports. The reader owns it and reaches it to
// every node through the context link of its parameter record, so conversions running side by
// side share nothing.
struct CMlConversionContext {
  CMlSharedPreference* preference = nullptr;  // link to the reader's settings; null where no writer needs them
  int targetMaxSymbolId = -1;  // -1 when the target version is unknown
  int markColor = default_mark_color;
  CMlError error;
  CMlWarning warnings;
};

// What an entry point gives back: whether it succeeded, with the report of that conversion alone.
struct CMlConversionResult {
  bool ok = false;
  CMlError error;
  CMlWarning warnings;

  explicit operator bool() const { return ok; }
};
