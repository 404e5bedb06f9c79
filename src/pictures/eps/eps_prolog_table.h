#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The PostScript procedures an EPS document draws through, in the order of the table; each
// export appends only the texts a drawer asked for. Texts end every line with a line feed here;
// the writer turns each into the document's carriage return.
enum eps_procedure : std::size_t {
  eps_fonts = 0,       // BUZ0sf, BUZ0vsf and their helpers: always written
  eps_ellipse = 1,     // BUZ0ellipse
  eps_show = 2,        // BUZ0sh, BUZ0bsh
  eps_text_outline = 3,
  eps_line = 4,        // BUZ0line
  eps_sqr = 5,         // BUZ0sqr
  eps_rsqr = 6,        // BUZ0rsqr
  eps_angle = 7,       // BUZ0angle
  eps_bracket = 8,
  eps_ellipse2 = 9,    // ellipsedict, BUZ0ellipse2
  eps_oval = 10,       // BUZ0oval
  eps_rrect = 11,      // BUZ0rrect
  eps_rRrect = 12,     // BUZ0rRrect
  eps_slash = 13,      // BUZ0slash
  eps_glyph_show = 14, // BUZ0gls, BUZ0gsh
  eps_color_compat = 15,
  eps_circle = 16,     // BUZ0circle
  eps_ovalfill = 17,   // BUZ0ovalfill
  eps_rrectfill = 18,  // BUZ0rrectfill
  eps_rRrectfill = 19, // BUZ0rRrectfill
};

inline constexpr std::size_t eps_procedure_count = 20;

// The text of a procedure; empty for the three entries no drawer asks for.
std::string_view eps_prolog_text(std::size_t procedure);

// The order in which used procedures follow the header. The ellipse group goes before the
// procedures that call it; the writer inserts it there when one of them is used.
extern const std::array<eps_procedure, 17> eps_prolog_order;
