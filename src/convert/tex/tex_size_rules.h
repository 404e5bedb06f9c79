#pragma once

#include <cstdint>

// How the TeX size pass hands a template's level to its children (child k is the k-th child in
// the model's order; L the template's level).
enum class tex_size_rule {
  none,
  fence_pair,                   // mark; symbols 2, 3 at L; content at L
  left_fence,                   // mark; content at L; symbol 2 at L
  content_and_symbol,           // content at L; symbol 2 at L
  content_and_symbol_at_level,  // symbol 2 at L; content at L
  brace_label,                  // mark; label at script(L); brace at L; content at L
  two_slots_marked,             // mark; child 1 at L; symbol 3 at L; child 2 at L
  stacked_fraction,             // mark; numerator at L; bar at L; denominator at L
  script_pair,                  // children 2 and 1 at script(L); symbol 3 at L
  two_slots,                    // child 1 at L; symbol 3 at L; child 2 at L
  script_two_slots,             // children 1 and 2 at script(L); symbol 3 at L
  square_root,                  // mark; radical at L; content at L
  nth_root,                     // mark; radical at L; index at script(L); radicand at L
  first_slot,                   // child 1 at L
  first_two_slots,              // children 1 and 2 at L
  both_scripts,                 // children 2 and 1 at script(L)
  one_script,                   // child 1 at script(L)
  base_two_scripts,             // base at L; children 3 and 2 at script(L)
  base_one_script,              // base at L; child 2 at script(L)
  operator_two_scripts,         // operator at operator(L); children 3 and 2 at script(L)
  operator_one_script,          // operator at operator(L); child 2 at script(L)
  integral_body,                // sign 2; body at L
  integral_one_limit,           // sign 3; limit at script(L); body at L
  integral_two_limits,          // sign 4; limits at script(L); body at L
  operator_body,                // operator 2 at operator(L); body at L
  operator_body_one_limit,      // operator 3 at operator(L); limit at script(L); body at L
  operator_body_two_limits,     // operator 4 at operator(L); limits at script(L); body at L
  arrow_label,                  // arrow 2 at L; label at script(L)
  matrix,                       // columns take the matrix's level; every cell at L
  content_and_forced_symbol,    // content at L; symbol 2 at L even when fixed
};

inline constexpr std::uint32_t tex_size_rule_count = 58;

// The rule of a template id; none for ids the TeX import never builds.
tex_size_rule tex_size_rule_of(std::uint32_t id);
