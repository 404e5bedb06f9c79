#pragma once

#include <span>

// What each text writer makes of one accent code of one accent kind; null where it cannot show it. The
// base's text goes after `latex`, `asciimath` and the spoken words for an accent over the base, and before
// them for an accent after it.
struct accent_row {
  int accentKind;
  int accentCode;
  const char* latex;
  const char* latexClose;  // text after the base
  const char* asciimath;
  const char* wolfram;     // the script over the base, or the suffix after it
  const char* speech;      // words after "over", or after the base
  const char* construct;   // the name of the construct when a writer cannot show it
};

std::span<const accent_row> accent_table();
