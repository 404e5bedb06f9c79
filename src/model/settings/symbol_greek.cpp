/*
 * Tells whether a symbol code is an upper-case or a lower-case Greek letter by binary search in
 * two sorted lists. The variant forms count as letters of their case, and a code in neither list
 * gets false from both tests.
 */
#include "model/settings/symbol_greek.h"

#include <algorithm>
#include <array>

#include "model/settings/symbol_ids.h"

namespace {

// In ascending code order.
constexpr std::array<std::int32_t, 25> upper_greek = {
    symbol_Alpha,   symbol_Beta,  symbol_Chi,    symbol_Delta,      symbol_Epsilon, symbol_Eta,   symbol_Gamma,
    symbol_Iota,    symbol_Kappa, symbol_Lambda, symbol_Mu,         symbol_Nu,      symbol_Omega, symbol_Omicron,
    symbol_Phi,     symbol_Pi,    symbol_Psi,    symbol_Rho,        symbol_Sigma,   symbol_Tau,   symbol_Theta,
    symbol_Upsilon, symbol_Xi,    symbol_Zeta,   symbol_varUpsilon,
};

// The order is that of the code values and not of the Greek alphabet, which is why the variants
// kappa and psi come after zeta. A new symbol goes where its code fits.
constexpr std::array<std::int32_t, 32> lower_greek = {
    symbol_alpha,   symbol_beta,       symbol_chi,      symbol_delta,  symbol_epsilon, symbol_eta,      symbol_gamma,
    symbol_iota,    symbol_kappa,      symbol_lambda,   symbol_mu,     symbol_nu,      symbol_omega,    symbol_omicron,
    symbol_phi,     symbol_pi,         symbol_psi,      symbol_rho,    symbol_sigma,   symbol_tau,      symbol_theta,
    symbol_upsilon, symbol_varepsilon, symbol_varphi,   symbol_varpi,  symbol_varrho,  symbol_varsigma, symbol_vartheta,
    symbol_xi,      symbol_zeta,       symbol_varkappa, symbol_varpsi,
};

// Binary search can miss codes in an unsorted list without any error, so a misplaced entry, or a
// renumbered symbol that breaks the order, stops the build here.
static_assert(std::ranges::is_sorted(upper_greek) && std::ranges::is_sorted(lower_greek));

}  // namespace

bool is_upper_greek_symbol(std::int32_t code) {
  return std::ranges::binary_search(upper_greek, code);
}

bool is_lower_greek_symbol(std::int32_t code) {
  return std::ranges::binary_search(lower_greek, code);
}
