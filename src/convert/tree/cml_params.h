#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/import_export_values.h"

struct CMlConversionContext;

// The import/export option values the export records are filled from.
using ImpExpOptionValues = platform::import_export_values;

// Platforms of the own text.
inline constexpr short platform_windows = 0;
inline constexpr short platform_mac = 1;

// Every record below carries `context`, a link to the conversion it is read in: the reader that
// copies the record points it at its own context, through which every node reports.

// The record every import reader copies; GenerateQjf receives the reader's copy.
struct ImportParams {
  short compact = 1;
  short platform = platform_windows;
  short version = 842;
  short ignoreDtdPath = 1;
  std::array<char, 256> folder{};
  short readerOption = 0;
  short omitAsterisk = 0;
  CMlConversionContext* context = nullptr;
};

struct MathMLExportParams {
  short compact = 1;
  short format = 2;  // 0 bare names, 1 "m:" prefix, 2 default namespace
  short contentMarkup = 0;
  short entity = 0;
  short warningComment = 1;
  short htmlHeader = 1;
  short indentOutput = 1;
  short minimizeAttributes = 1;
  CMlConversionContext* context = nullptr;
};

// Also the record of the Wolfram Alpha output.
struct AsciiMathExportParams {
  short compact = 1;
  short delimiter = 0;
  CMlConversionContext* context = nullptr;
};

// LaTeX package bits of LatexExportParams::packages.
inline constexpr std::uint32_t latex_package_ams = 0x1;
inline constexpr std::uint32_t latex_package_color = 0x2;
inline constexpr std::uint32_t latex_package_latexsym = 0x4;
inline constexpr std::uint32_t latex_package_mathabx = 0x8;
inline constexpr std::uint32_t latex_package_txfonts = 0x10;
inline constexpr std::uint32_t latex_package_pxfonts = 0x20;

// LaTeX output variants.
inline constexpr short latex_variant_latex = 0;
inline constexpr short latex_variant_ams = 1;
inline constexpr short latex_variant_wiki = 2;
inline constexpr short latex_variant_body = 4;

struct LatexExportParams {
  short compact = 1;
  short variant = latex_variant_latex;
  std::uint32_t packages = 0;
  short displayMath = 0;
  short warningComment = 1;
  short documentClass = 1;
  std::array<char, 6> newline{'\n'};  // NUL-ended line end of every output line

  CMlConversionContext* context = nullptr;

  std::string_view Newline() const { return newline.data(); }
  // LaTeX and AMS LaTeX, as opposed to the MediaWiki form.
  bool IsLatexVariant() const { return variant == latex_variant_latex || variant == latex_variant_ams; }
};

struct SpeechExportParams {
  short compact = 1;
  short readByWord = 1;
  short readByWholeNumber = 1;
  short allEndClause = 0;
  short endClause = 0;
  short dashBetween = 1;
  CMlConversionContext* context = nullptr;
};

// The export records as the export, save and copy commands fill them from the option values.
MathMLExportParams MakeMathMLExportParams(const ImpExpOptionValues& values);
AsciiMathExportParams MakeAsciiMathExportParams(const ImpExpOptionValues& values);
// The packages are 0 for the MediaWiki variant.
LatexExportParams MakeLatexExportParams(const ImpExpOptionValues& values, short variant);
SpeechExportParams MakeSpeechExportParams(const ImpExpOptionValues& values);
