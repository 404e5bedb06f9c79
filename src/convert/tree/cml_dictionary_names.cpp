// The Greek letter sets, the built-in function names and the LaTeX commands that are set in text mode.
#include <string_view>

#include "convert/tree/cml_dictionary_tables.h"

namespace {

using namespace std::string_view_literals;

// Alpha, Beta, Chi, Delta, Epsilon, Eta, Gamma, Iota, Kappa, Lambda, Mu, Nu, Omega, Omicron, Phi, Pi, Psi,
// Rho, Sigma, Tau, Theta, Upsilon, Xi, Zeta.
constexpr int upper_greek_ids[] = {0, 2, 5, 7, 10, 11, 14, 16, 18, 19, 27, 28, 29, 30, 32, 33, 34, 36, 41, 44, 45, 48, 52, 53};

// The same letters in small.
constexpr int lower_greek_ids[] = {57,  81,  133, 163, 183, 189, 197, 233, 239, 240, 294, 339,
                                   347, 348, 375, 376, 391, 400, 418, 458, 460, 498, 528, 530};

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
