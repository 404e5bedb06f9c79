#include "convert/mathtype/mtef_char_maps.h"

#include "convert/tree/cml_symbol_lookups.h"

#include <array>
#include <cstdint>

// Character maps of the MTEF readers: font position (a byte) to an own symbol id, or for
// expanding characters to a stretchy code. Rows are in position order; unlisted positions map to
// nothing.

namespace {

struct map_row {
  std::uint8_t position;
  std::int16_t id;
};

// Greek letters of versions 1-3 and 5.
constexpr map_row greek_rows[] = {
    {65, 0},  // \Alpha
    {66, 2},  // \Beta
    {67, 5},  // \Chi
    {68, 7},  // \Delta
    {69, 10},  // \Epsilon
    {70, 32},  // \Phi
    {71, 14},  // \Gamma
    {72, 11},  // \Eta
    {73, 16},  // \Iota
    {74, 512},  // \vartheta
    {75, 18},  // \Kappa
    {76, 19},  // \Lambda
    {77, 27},  // \Mu
    {78, 28},  // \Nu
    {79, 30},  // \Omicron
    {80, 33},  // \Pi
    {81, 45},  // \Theta
    {82, 36},  // \Rho
    {83, 41},  // \Sigma
    {84, 44},  // \Tau
    {85, 48},  // \Upsilon
    {86, 507},  // \varsigma
    {87, 29},  // \Omega
    {88, 52},  // \Xi
    {89, 34},  // \Psi
    {90, 53},  // \Zeta
    {97, 57},  // \alpha
    {98, 81},  // \beta
    {99, 133},  // \chi
    {100, 163},  // \delta
    {101, 183},  // \epsilon
    {102, 375},  // \phi
    {103, 197},  // \gamma
    {104, 189},  // \eta
    {105, 233},  // \iota
    {106, 503},  // \varphi
    {107, 239},  // \kappa
    {108, 240},  // \lambda
    {109, 294},  // \mu
    {110, 339},  // \nu
    {111, 348},  // \omicron
    {112, 376},  // \pi
    {113, 460},  // \theta
    {114, 400},  // \rho
    {115, 418},  // \sigma
    {116, 458},  // \tau
    {117, 498},  // \upsilon
    {118, 504},  // \varpi
    {119, 347},  // \omega
    {120, 528},  // \xi
    {121, 391},  // \psi
    {122, 530},  // \zeta
    {161, 48},  // \Upsilon
};

// The Symbol and MT Extra typefaces of versions 1-3: one table serves both, so low positions carry MT Extra meanings.
constexpr map_row symbol3_rows[] = {
    {34, 195},  // \forall
    {36, 192},  // \exists
    {39, 66},  // \backepsilon
    {42, 63},  // \ast
    {43, 378},  // \plus
    {45, 291},  // \minus
    {60, 469},  // \triangleleft
    {62, 472},  // \triangleright
    {64, 421},  // \simeqq
    {67, 145},  // \coprod
    {68, 222},  // \hslash
    {81, 80},  // \because
    {92, 459},  // \therefore
    {94, 103},  // \bot
    {97, 286},  // \mapsto
    {98, 494},  // \updownarrow
    {99, 47},  // \Updownarrow
    {102, 442},  // \succ
    {104, 218},  // \hbar
    {108, 181},  // \ell
    {109, 293},  // \mp
    {111, 134},  // \circ
    {112, 380},  // \prec
    {163, 257},  // \leq
    {165, 227},  // \infty
    {171, 252},  // \leftrightarrow
    {172, 248},  // \leftarrow
    {173, 493},  // \uparrow
    {174, 401},  // \rightarrow
    {175, 177},  // \downarrow
    {176, 543},  // \idx_circdot
    {177, 379},  // \pm
    {178, 464},  // \times
    {179, 198},  // \geq
    {181, 390},  // \propto
    {182, 373},  // \partial
    {183, 126},  // \bullet
    {184, 169},  // \div
    {185, 304},  // \ne
    {186, 188},  // \equiv
    {187, 60},  // \approx
    {192, 56},  // \aleph
    {193, 15},  // \Im
    {194, 35},  // \Re
    {195, 526},  // \wp
    {196, 352},  // \otimes
    {197, 350},  // \oplus
    {198, 182},  // \emptyset
    {199, 128},  // \cap
    {200, 147},  // \cup
    {201, 451},  // \supset
    {202, 452},  // \supseteq
    {204, 437},  // \subset
    {205, 438},  // \subseteq
    {206, 226},  // \in
    {207, 321},  // \notin
    {208, 59},  // \angle
    {209, 301},  // \nabla
    {213, 389},  // \prod
    {215, 129},  // \cdot
    {216, 306},  // \neg
    {217, 522},  // \wedge
    {218, 519},  // \vee
    {219, 21},  // \Leftrightarrow
    {220, 20},  // \Leftarrow
    {221, 46},  // \Uparrow
    {222, 37},  // \Rightarrow
    {223, 9},  // \Downarrow
    {224, 167},  // \diamondsuit
    {225, 241},  // \langle
    {229, 450},  // \sum
    {241, 392},  // \rangle
    {242, 423},  // \smallint
};

// Expanding characters of versions 1-3, to stretchy codes.
constexpr map_row expand_rows[] = {
    {40, 3},  // cvariable_lparen
    {41, 4},  // cvariable_rparen
    {65, 15},  // cvariable_overbrace
    {66, 16},  // cvariable_underbrace
    {67, 30},  // cvariable_rightarrow
    {68, 29},  // cvariable_leftarrow
    {69, 31},  // cvariable_leftrightarrow
    {91, 5},  // cvariable_lbracket
    {93, 6},  // cvariable_rbracket
    {97, 22},  // cvariable_vertical_line
    {98, 22},  // cvariable_vertical_line
    {99, 24},  // cvariable_vertical_double_line
    {100, 24},  // cvariable_vertical_double_line
    {101, 9},  // cvariable_langle
    {102, 10},  // cvariable_rangle
    {123, 7},  // cvariable_lbrace
    {125, 8},  // cvariable_rbrace
    {233, 13},  // cvariable_lceil
    {235, 11},  // cvariable_lfloor
    {242, 1},  // cvariable_integral
    {249, 14},  // cvariable_rceil
    {251, 12},  // cvariable_rfloor
};

// The Symbol typeface of version 5.
constexpr map_row symbol5_rows[] = {
    {34, 195},  // \forall
    {36, 192},  // \exists
    {39, 66},  // \backepsilon
    {42, 63},  // \ast
    {43, 378},  // \plus
    {45, 291},  // \minus
    {61, 187},  // \equal
    {64, 144},  // \cong
    {68, 7},  // \Delta
    {87, 29},  // \Omega
    {92, 459},  // \therefore
    {94, 103},  // \bot
    {163, 257},  // \leq
    {165, 227},  // \infty
    {171, 252},  // \leftrightarrow
    {172, 248},  // \leftarrow
    {173, 493},  // \uparrow
    {174, 401},  // \rightarrow
    {175, 177},  // \downarrow
    {176, 134},  // \circ
    {177, 379},  // \pm
    {179, 198},  // \geq
    {180, 464},  // \times
    {181, 390},  // \propto
    {182, 373},  // \partial
    {183, 126},  // \bullet
    {184, 169},  // \div
    {185, 304},  // \ne
    {186, 188},  // \equiv
    {187, 60},  // \approx
    {192, 56},  // \aleph
    {193, 15},  // \Im
    {194, 35},  // \Re
    {195, 526},  // \wp
    {196, 352},  // \otimes
    {197, 350},  // \oplus
    {198, 182},  // \emptyset
    {199, 128},  // \cap
    {200, 147},  // \cup
    {201, 451},  // \supset
    {202, 452},  // \supseteq
    {203, 437},  // \subset
    {204, 437},  // \subset
    {205, 438},  // \subseteq
    {206, 226},  // \in
    {207, 321},  // \notin
    {208, 59},  // \angle
    {209, 301},  // \nabla
    {213, 389},  // \prod
    {215, 129},  // \cdot
    {216, 306},  // \neg
    {217, 522},  // \wedge
    {218, 519},  // \vee
    {219, 21},  // \Leftrightarrow
    {220, 20},  // \Leftarrow
    {221, 46},  // \Uparrow
    {222, 37},  // \Rightarrow
    {223, 9},  // \Downarrow
    {224, 167},  // \diamondsuit
    {225, 241},  // \langle
    {229, 450},  // \sum
    {241, 392},  // \rangle
    {242, 423},  // \smallint
};

// The MT Extra typeface of version 5.
constexpr map_row mtextra_rows[] = {
    {58, 419},  // \sim
    {59, 420},  // \simeq
    {60, 469},  // \triangleleft
    {61, 269},  // \ll
    {62, 472},  // \triangleright
    {63, 202},  // \gg
    {64, 471},  // \triangleq
    {65, 471},  // \triangleq
    {66, 172},  // \doteq
    {67, 145},  // \coprod
    {73, 84},  // \bigcap
    {74, 288},  // \mho
    {75, 246},  // \ldots
    {76, 130},  // \cdots
    {78, 162},  // \ddots
    {79, 162},  // \ddots
    {80, 366},  // \parallel
    {81, 80},  // \because
    {82, 287},  // \measuredangle
    {83, 428},  // \sphericalangle
    {85, 86},  // \bigcup
    {86, 513},  // \vartriangle
    {87, 435},  // \square
    {90, 305},  // \nearrow
    {91, 457},  // \swarrow
    {92, 305},  // \nearrow
    {93, 413},  // \searrow
    {94, 342},  // \nwarrow
    {95, 342},  // \nwarrow
    {97, 286},  // \mapsto
    {98, 494},  // \updownarrow
    {99, 47},  // \Updownarrow
    {100, 85},  // \bigcirc
    {101, 343},  // \odot
    {102, 442},  // \succ
    {103, 129},  // \cdot
    {108, 181},  // \ell
    {109, 293},  // \mp
    {111, 134},  // \circ
    {112, 380},  // \prec
    {114, 218},  // \hbar
    {128, 404},  // \rightleftarrows
    {129, 404},  // \rightleftarrows
    {130, 404},  // \rightleftarrows
    {131, 405},  // \rightleftharpoons
    {132, 405},  // \rightleftharpoons
    {133, 405},  // \rightleftharpoons
    {167, 242},  // \lbbracket
    {168, 393},  // \rbbracket
};

template <std::size_t N>
constexpr std::array<std::int16_t, 256> build(const map_row (&rows)[N]) {
  std::array<std::int16_t, 256> map{};
  map.fill(-1);
  for (const map_row& row : rows) map[row.position] = row.id;
  return map;
}

constexpr auto greek_map = build(greek_rows);
constexpr auto symbol3_map = build(symbol3_rows);
constexpr auto expand_map = build(expand_rows);
constexpr auto symbol5_map = build(symbol5_rows);
constexpr auto mtextra_map = build(mtextra_rows);

}  // namespace

int mtef3_greek_map(std::uint8_t position) { return greek_map[position]; }
int mtef3_symbol_map(std::uint8_t position) { return symbol3_map[position]; }
int mtef3_expand_map(std::uint8_t position) { return expand_map[position]; }
int mtef5_symbol_map(std::uint8_t position) { return symbol5_map[position]; }
int mtef5_mtextra_map(std::uint8_t position) { return mtextra_map[position]; }

char mtef_double_struck_letter(unsigned code) {
  switch (code) {
    case 0x2102:
      return 'C';
    case 0x2115:
      return 'N';
    case 0x211A:
      return 'Q';
    case 0x211D:
      return 'R';
    case 0x2124:
      return 'Z';
    default:
      return 0;
  }
}

int mtef5_symbol_of(int typeface, std::optional<unsigned> code, std::optional<unsigned> position) {
  const bool private_use = code && *code >= 0xE000 && *code <= 0xF8FF;
  if (code && *code >= 0xA0 && !private_use) return find_symbol_id_by_unicode(static_cast<int>(*code));
  if (code && *code >= 0x20 && *code <= 0x7F) return -1;
  const auto at = static_cast<std::uint8_t>(position.value_or(0));
  switch (typeface) {
    case 4:
    case 5:
      return mtef3_greek_map(at);
    case 6:
      return mtef5_symbol_map(at);
    case 11:
      return mtef5_mtextra_map(at);
    default:
      return -1;
  }
}

int mtef3_symbol_of(int typeface, unsigned code) {
  if (code < 0x100) {
    const auto at = static_cast<std::uint8_t>(code);
    const int id = typeface == 4 || typeface == 5 ? mtef3_greek_map(at) : mtef3_symbol_map(at);
    if (id >= 0) return id;
  }
  // A wider code is a Unicode value where it names a symbol: U+2211 is the summation sign.
  if (code >= 0x100) {
    if (const int id = find_symbol_id_by_unicode(static_cast<int>(code)); id >= 0) return id;
  }
  if (const int id = find_symbol_id_by_mathtype_code(typeface, static_cast<int>(code & 0xFF),
                                                     static_cast<int>((code >> 8) & 0xFF));
      id >= 0) {
    return id;
  }
  // A byte the map lacks is the code page's character, a symbol where one has it (0xB1 is ±).
  return code >= 0xA0 && code < 0x100 ? find_symbol_id_by_unicode(static_cast<int>(code)) : -1;
}
