// The Greek letter sets, the built-in function names and the LaTeX commands that are set in text mode.
#include <string_view>

#include "convert/tree/cml_dictionary_tables.h"
#include "model/settings/symbol_ids.h"

namespace {

using namespace std::string_view_literals;

// Alpha, Beta, Chi, Delta, Epsilon, Eta, Gamma, Iota, Kappa, Lambda, Mu, Nu, Omega, Omicron, Phi, Pi, Psi,
// Rho, Sigma, Tau, Theta, Upsilon, Xi, Zeta.
constexpr int upper_greek_ids[] = {
    symbol_Alpha, symbol_Beta,   symbol_Chi,   symbol_Delta, symbol_Epsilon, symbol_Eta,     symbol_Gamma, symbol_Iota,
    symbol_Kappa, symbol_Lambda, symbol_Mu,    symbol_Nu,    symbol_Omega,   symbol_Omicron, symbol_Phi,   symbol_Pi,
    symbol_Psi,   symbol_Rho,    symbol_Sigma, symbol_Tau,   symbol_Theta,   symbol_Upsilon, symbol_Xi,    symbol_Zeta};

// The same letters in small.
constexpr int lower_greek_ids[] = {
    symbol_alpha, symbol_beta,   symbol_chi,   symbol_delta, symbol_epsilon, symbol_eta,     symbol_gamma, symbol_iota,
    symbol_kappa, symbol_lambda, symbol_mu,    symbol_nu,    symbol_omega,   symbol_omicron, symbol_phi,   symbol_pi,
    symbol_psi,   symbol_rho,    symbol_sigma, symbol_tau,   symbol_theta,   symbol_upsilon, symbol_xi,    symbol_zeta};

constexpr std::string_view function_name_texts[] = {
    "arccos"sv,
    "arcsin"sv,
    "arctan"sv,
    "arg"sv,
    "bmod"sv,
    "cosh"sv,
    "cos"sv,
    "cosec"sv,
    "coth"sv,
    "cot"sv,
    "cov"sv,
    "csc"sv,
    "deg"sv,
    "det"sv,
    "dim"sv,
    "exp"sv,
    "gcd"sv,
    "hom"sv,
    "inf"sv,
    "ker"sv,
    "lg"sv,
    "liminf"sv,
    "limsup"sv,
    "lim"sv,
    "ln"sv,
    "log"sv,
    "max"sv,
    "min"sv,
    "mod"sv,
    "pmod"sv,
    "Im"sv,
    "Pr"sv,
    "sec"sv,
    "sin"sv,
    "sinh"sv,
    "sup"sv,
    "tanh"sv,
    "tan"sv,
};

constexpr std::string_view text_mode_commands[] = {
    "\\unlhd"sv,
    "\\unrhd"sv,
    "\\leadsto"sv,
    "\\pounds"sv,
    "\\dag"sv,
    "\\ddag"sv,
    "\\Join"sv,
};

}  // namespace

std::span<const int> upper_greek_symbols() { return upper_greek_ids; }
std::span<const int> lower_greek_symbols() { return lower_greek_ids; }
std::span<const std::string_view> function_names() { return function_name_texts; }
std::span<const std::string_view> text_mode_latex_commands() { return text_mode_commands; }
