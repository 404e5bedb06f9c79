/*
 * Sorts symbol and text codes into classes and derives from them the style number a new character
 * gets. The Greek and operator lists are folded at compile time into one table indexed by symbol
 * code, which answers the Greek tests and symbol_style with a single lookup. The short axis and
 * dash lists and the Greek glyph remap are searched linearly. Only text_char_style depends on
 * run-time state: it reads the automatic style settings on each call.
 */
#include "model/elements/celem_char_styles.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/measure_dash_codes.h"
#include "model/settings/symbol_ids.h"
#include "platform/services.h"

namespace {

constexpr std::array<std::uint16_t, 25> upper_greek_symbols = {
    symbol_Alpha,   symbol_Beta,  symbol_Chi,    symbol_Delta,      symbol_Epsilon, symbol_Eta,   symbol_Gamma,
    symbol_Iota,    symbol_Kappa, symbol_Lambda, symbol_Mu,         symbol_Nu,      symbol_Omega, symbol_Omicron,
    symbol_Phi,     symbol_Pi,    symbol_Psi,    symbol_Rho,        symbol_Sigma,   symbol_Tau,   symbol_Theta,
    symbol_Upsilon, symbol_Xi,    symbol_Zeta,   symbol_varUpsilon,
};

constexpr std::array<std::uint16_t, 31> lower_greek_symbols = {
    symbol_alpha,   symbol_beta,       symbol_chi,    symbol_delta, symbol_epsilon,  symbol_eta,      symbol_gamma,
    symbol_iota,    symbol_kappa,      symbol_lambda, symbol_mu,    symbol_nu,       symbol_omega,    symbol_omicron,
    symbol_phi,     symbol_pi,         symbol_psi,    symbol_rho,   symbol_sigma,    symbol_tau,      symbol_theta,
    symbol_upsilon, symbol_varepsilon, symbol_varphi, symbol_varpi, symbol_varsigma, symbol_vartheta, symbol_xi,
    symbol_zeta,    symbol_varkappa,   symbol_varpsi,
};

// Kept out of the group table because equal, minus and plus are also operators, and a table entry
// can hold just one group.
constexpr std::array<std::uint16_t, 5> axis_centred_symbols = {symbol_div, symbol_equal, symbol_minus, symbol_plus,
                                                              symbol_times};

constexpr std::array<std::uint16_t, 6> dash_codes = {'-', dash_en, dash_em, dash_zero_wide, dash_n_wide, dash_m_wide};

// The symbols set as operators.
constexpr std::array<std::uint16_t, 3> operator_symbols = {symbol_equal, symbol_minus, symbol_plus};

// One byte each way, so glyph codes above 255 match no row and pass through unchanged.
struct remap_row {
  std::uint8_t from;
  std::uint8_t to;
};

// Glyph codes of the Greek faces that differ in the Symbol layout; every other code is the same.
constexpr std::array greek_remap_rows = {
    remap_row{67, 71},   remap_row{70, 90},   remap_row{71, 72},   remap_row{72, 81},
    remap_row{74, 75},   remap_row{75, 76},   remap_row{76, 77},   remap_row{77, 78},
    remap_row{78, 88},   remap_row{81, 82},   remap_row{82, 83},   remap_row{83, 84},
    remap_row{84, 85},   remap_row{85, 70},   remap_row{86, 67},   remap_row{87, 89},
    remap_row{88, 87},   remap_row{89, 161},  remap_row{90, 85},   remap_row{91, 98},
    remap_row{92, 107},  remap_row{93, 121},  remap_row{99, 103},  remap_row{102, 101},
    remap_row{103, 122}, remap_row{105, 113}, remap_row{106, 74},  remap_row{107, 105},
    remap_row{108, 107}, remap_row{109, 108}, remap_row{110, 109}, remap_row{111, 110},
    remap_row{112, 120}, remap_row{113, 111}, remap_row{114, 112}, remap_row{115, 118},
    remap_row{116, 114}, remap_row{117, 182}, remap_row{118, 115}, remap_row{119, 86},
    remap_row{120, 116}, remap_row{121, 117}, remap_row{122, 102}, remap_row{123, 106},
    remap_row{124, 99},  remap_row{125, 121}, remap_row{126, 119},
};

// The code is compared at its full 32 bits, not narrowed to the element type: 65581 (65536 + 45)
// does not pass for "-", which is 45.
template <std::size_t N>
bool listed(const std::array<std::uint16_t, N>& codes, std::uint32_t code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// What each symbol code below the largest listed one is among the lists above, so that a reader
// of every symbol looks it up instead of searching the lists.
enum class symbol_group : std::uint8_t { other, upper_greek, lower_greek, operator_symbol };

// One more than the largest listed code, so that code is still a valid index. A new list that
// feeds the table must be added here too, or its codes could fall outside the array.
constexpr std::size_t grouped_symbol_count = [] {
  std::uint16_t largest = 0;
  for (const auto code : upper_greek_symbols) largest = std::max(largest, code);
  for (const auto code : lower_greek_symbols) largest = std::max(largest, code);
  for (const auto code : operator_symbols) largest = std::max(largest, code);
  return std::size_t{largest} + 1;
}();

// Entries start as other, the enumerator with value 0, and the loops then mark the listed codes.
// Their order is free only as long as no code is in two lists; otherwise the later loop would win.
constexpr std::array<symbol_group, grouped_symbol_count> symbol_groups = [] {
  std::array<symbol_group, grouped_symbol_count> groups{};
  for (const auto code : operator_symbols) groups[code] = symbol_group::operator_symbol;
  for (const auto code : lower_greek_symbols) groups[code] = symbol_group::lower_greek;
  for (const auto code : upper_greek_symbols) groups[code] = symbol_group::upper_greek;
  return groups;
}();

// The lists share no code, so the group of a code is the one list that holds it.
static_assert([] {
  // A code listed twice, in one list or in two, marks a single entry, so the count falls short of
  // the summed sizes (25 + 31 + 3 = 59) and the build stops.
  std::size_t grouped = 0;
  for (const symbol_group group : symbol_groups) grouped += group != symbol_group::other ? 1 : 0;
  return grouped == upper_greek_symbols.size() + lower_greek_symbols.size() + operator_symbols.size();
}());

// Takes any code: those past the end of the table belong to no list and answer other.
symbol_group group_of(std::uint32_t code) {
  return code < symbol_groups.size() ? symbol_groups[code] : symbol_group::other;
}

bool is_ascii_letter(std::uint32_t code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'); }

bool is_ascii_digit(std::uint32_t code) { return code >= '0' && code <= '9'; }

}  // namespace

bool is_upper_greek_symbol(std::uint32_t code) { return group_of(code) == symbol_group::upper_greek; }

bool is_lower_greek_symbol(std::uint32_t code) { return group_of(code) == symbol_group::lower_greek; }

bool is_axis_centred_symbol(std::uint32_t code) { return listed(axis_centred_symbols, code); }

bool is_dash_code(std::uint32_t code) { return listed(dash_codes, code); }

// A glyph is mapped once and the result is not looked up again: 71 gives 72, although 72 itself
// maps to 81. Apply it only once per glyph. It cannot be reversed either, since 93 and 125 both
// give 121.
std::uint32_t greek_remap(std::uint32_t glyph) {
  const auto found = std::find_if(greek_remap_rows.begin(), greek_remap_rows.end(),
                                  [glyph](const remap_row& row) { return row.from == glyph; });
  return found != greek_remap_rows.end() ? found->to : glyph;
}

std::uint32_t symbol_style(std::uint32_t code) {
  // Symbols outside the three groups get style 0. That includes symbol_div and symbol_times, which
  // are centred on the axis but are not in the operator list.
  switch (group_of(code)) {
    case symbol_group::upper_greek:
      return 4;
    case symbol_group::lower_greek:
      return 3;
    case symbol_group::operator_symbol:
      return 10;
    case symbol_group::other:
      break;
  }
  return 0;
}

std::uint32_t text_char_style(std::uint32_t code) {
  const platform::app_settings& settings = platform::current_services().state.settings;
  // With its setting off, a letter or digit matches none of the later tests and ends at style 0.
  if (is_ascii_letter(code) && settings.auto_style_variable != 0) return 2;
  if (is_ascii_digit(code) && settings.auto_style_number != 0) return 6;
  // "-" needs this test of its own, because its code 45 lies below the 128 limit that gives other
  // characters style 7.
  if (is_dash_code(code)) return 7;
  if (code == '<' || code == '>') return 10;
  if (code >= 128) return 7;
  return 0;
}
