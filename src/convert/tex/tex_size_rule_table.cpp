/*
 * Maps a template id to the rule by which the size pass spreads a level over the template's
 * children. The array is indexed by the id itself, so a row's position is its key, and inserting
 * or removing one in the middle would shift the ids after it. Several ids share a rule where their
 * children are laid out alike.
 */
#include "convert/tex/tex_size_rules.h"

#include <array>

namespace {

using r = tex_size_rule;

// One row per template id 0-57.
constexpr std::array<tex_size_rule, tex_size_rule_count> rules = {
    r::fence_pair,  // 0
    r::left_fence,  // 1
    r::content_and_symbol,  // 2
    r::brace_label,  // 3
    r::brace_label,  // 4
    r::two_slots_marked,  // 5
    r::stacked_fraction,  // 6
    r::script_pair,  // 7
    r::two_slots,  // 8
    r::script_two_slots,  // 9
    r::two_slots_marked,  // 10
    r::square_root,  // 11
    r::nth_root,  // 12
    r::first_slot,  // 13
    r::first_two_slots,  // 14
    r::both_scripts,  // 15
    r::one_script,  // 16
    r::one_script,  // 17
    r::both_scripts,  // 18
    r::one_script,  // 19
    r::one_script,  // 20
    r::base_two_scripts,  // 21
    r::base_one_script,  // 22
    r::base_one_script,  // 23
    r::operator_two_scripts,  // 24
    r::operator_one_script,  // 25
    r::operator_one_script,  // 26
    r::operator_two_scripts,  // 27
    r::operator_one_script,  // 28
    r::operator_one_script,  // 29
    r::integral_body,  // 30
    r::integral_one_limit,  // 31
    r::integral_two_limits,  // 32
    r::integral_one_limit,  // 33
    r::integral_two_limits,  // 34
    r::operator_body,  // 35
    r::operator_body_one_limit,  // 36
    r::operator_body_two_limits,  // 37
    r::operator_body_one_limit,  // 38
    r::operator_body_two_limits,  // 39
    r::script_pair,  // 40
    r::arrow_label,  // 41
    r::arrow_label,  // 42
    r::content_and_symbol_at_level,  // 43
    r::content_and_symbol_at_level,  // 44
    r::content_and_symbol,  // 45
    r::content_and_symbol,  // 46
    r::matrix,  // 47
    r::content_and_symbol,  // 48
    r::content_and_symbol,  // 49
    r::content_and_symbol,  // 50
    r::first_slot,  // 51
    r::first_two_slots,  // 52
    r::content_and_symbol,  // 53
    r::first_slot,  // 54
    r::first_two_slots,  // 55
    r::content_and_forced_symbol,  // 56
    r::content_and_forced_symbol,  // 57
};

}  // namespace

// Id 57 answers content_and_forced_symbol, while 58 and above answer none, on which the size pass
// leaves the template's children as they are. The array length is fixed by tex_size_rule_count: a
// surplus row does not compile, and a row left off the end would read as none, the enum's zero
// value.
tex_size_rule tex_size_rule_of(std::uint32_t id) {
  return id < rules.size() ? rules[id] : tex_size_rule::none;
}
