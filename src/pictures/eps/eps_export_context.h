#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/myrect.h"
#include "pictures/eps/eps_prolog_table.h"
#include "pictures/eps/wide_text_faces.h"
#include "platform/font_engine.h"

class ceqn;
class cepsf_fontname;

// How an EPS picture writes colours.
inline constexpr int eps_output_black = 0;   // every colour black, unless colour_in_gray
inline constexpr int eps_output_grey = 1;    // grey levels
inline constexpr int eps_output_colour = 2;  // the screen's colours, unless colour_in_gray

// The options and settings an EPS export reads. The defaults are those of a fresh install:
// colours as the screen shows them, grey levels only where "SColorInGray" asks for them.
struct eps_options {
  int output_mode = eps_output_colour;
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

// A character the body fills as the outline of its glyph, no font of the picture having it: the
// bytes of its path in the body, the character and where its glyph comes from, so that a PDF
// made from the body can show it as text.
struct eps_outline_glyph {
  std::size_t begin = 0;  // the path's bytes in the body
  std::size_t end = 0;
  char32_t character = 0;
  platform::glyph_source source;
  // In the body's units (points, y downwards): the pen position the outline is traced from and
  // the em; the em across over the em up.
  double x = 0.0;
  double y = 0.0;
  double size = 0.0;
  double across = 1.0;
};

// The state of one EPS export: the equation, the options, the procedures the drawers used and
// the fonts they named.
struct eps_export_context {
  eps_export_context(ceqn& equation, const eps_options& export_options, cepsf_fontname& font_catalogue)
      : eqn(equation), options(export_options), catalogue(font_catalogue), wide_faces(font_catalogue) {
    used[eps_fonts] = true;
  }

  void use(eps_procedure procedure) { used[procedure] = true; }

  ceqn& eqn;
  eps_options options;
  cepsf_fontname& catalogue;
  std::array<bool, eps_procedure_count> used{};
  std::vector<std::string> document_fonts;  // distinct PostScript names in first-use order
  std::vector<epsf_fontname_t> composed;
  // The two-byte codes shown under each PostScript name with the character each draws, and the
  // face and style they are text of, for the composite fonts the picture carries. A code with lead
  // byte 0 is one byte of a wide character whose first byte leads none.
  struct wide_text {
    std::string face;
    int style = 0;
    std::map<std::uint16_t, char32_t> characters;
  };
  std::map<std::string, wide_text, std::less<>> wide;
  std::set<std::string, std::less<>> single_byte_fonts;  // names that also show single-byte codes
  wide_text_faces wide_faces;
  // The boxes the body filled with their background colour, united; a background reaches beyond
  // the ink of the box's content, and the smallest bounding box must hold it.
  std::optional<myrect> backgrounds;
  std::vector<eps_outline_glyph> outline_glyphs;  // in the order of the body
};
