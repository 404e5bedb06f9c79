#pragma once

#include <cstdint>
#include <span>

// What each text writer makes of one line code of one under/over template; null where it cannot show it.
struct under_over_row {
  int templateId;
  int lineCode;
  const char* latex;         // command put before the base
  const char* latexClose;    // text after the base
  std::uint32_t latexPackages;  // a package bit the command needs; 0 none
  bool latexWiki;            // the MediaWiki form has the command
  const char* harpoon;       // a harpoon's sign, set under or over the base where the command is not at hand
  const char* asciimath;     // word put before the base
  const char* wolfram;       // script of UnderScript/OverScript
  const char* speech;
  const char* construct;     // the name of the construct when a writer cannot show it
};

std::span<const under_over_row> under_over_table();
