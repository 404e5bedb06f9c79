#include <algorithm>
#include <array>

#include "stretchy/cvariable_hbrace.h"

namespace {

// code, whole glyph, highest variant, left end, extension, right end, middle, over the slot
constexpr std::array hbrace_records = {
    hbrace_record{15, 353, 2, 357, 355, 354, 356, true},   // cvariable_overbrace
    hbrace_record{16, 478, 2, 482, 480, 479, 481, false},  // cvariable_underbrace
    hbrace_record{17, 358, 2, 361, 360, 359, -1, true},    // cvariable_overbracket
    hbrace_record{18, 483, 2, 486, 485, 484, -1, false},   // cvariable_underbracket
    hbrace_record{19, 362, 4, 365, 364, 363, -1, true},    // cvariable_overparen
    hbrace_record{20, 487, 4, 490, 489, 488, -1, false},   // cvariable_underparen
    hbrace_record{41, 524, 4, -1, -1, -1, -1, true},       // cvariable_overtilde
    hbrace_record{42, 642, 4, -1, -1, -1, -1, true},       // cvariable_overhat
};

}  // namespace

const hbrace_record* hbrace_record_of(std::int32_t code) {
  const auto found = std::find_if(hbrace_records.begin(), hbrace_records.end(),
                                  [code](const hbrace_record& r) { return r.code == code; });
  return found != hbrace_records.end() ? &*found : nullptr;
}
