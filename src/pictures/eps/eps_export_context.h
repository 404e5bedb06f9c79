#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pictures/eps/eps_prolog_table.h"

class ceqn;
class cepsf_fontname;

// The options and settings an EPS export reads. The defaults are those of a fresh install, with
// colours written as grey levels, as every caller of the writer asks.
struct eps_options {
  int output_mode = 1;           // 1 grey levels; 0 black unless colour_in_gray
  bool by_char = true;           // "EPSByChar": one show command per character
  bool use_min_bounding_box = true;  // "EPSUseMinBoundingBox": the box of the ink, not of the layout
  bool show_baseline = false;    // "SInsBaseLine"
  bool color_in_gray = false;    // "SColorInGray"
};

// The options with the view settings of the installed services ("SInsBaseLine", "SColorInGray").
eps_options current_eps_options();

// A PostScript name that had to be composed because the font catalogue knows no such face.
struct epsf_fontname_t {
  std::string face;
  std::string composed;
  int style = 0;  // 1 bold, 2 italic
};

// The state of one EPS export: the equation, the options, the procedures the drawers used and
// the fonts they named.
struct eps_export_context {
  eps_export_context(ceqn& equation, const eps_options& export_options, cepsf_fontname& font_catalogue)
      : eqn(equation), options(export_options), catalogue(font_catalogue) {
    used[eps_fonts] = true;
  }

  void use(eps_procedure procedure) { used[procedure] = true; }

  ceqn& eqn;
  eps_options options;
  cepsf_fontname& catalogue;
  std::array<bool, eps_procedure_count> used{};
  std::vector<std::string> document_fonts;  // distinct PostScript names in first-use order
  std::vector<epsf_fontname_t> composed;
};
