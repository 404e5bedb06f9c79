/*
 * Holds the glyph choices for the fence classes and finds them by code, for both fitting and
 * drawing. Floors repeat the extension as their top piece and ceilings repeat it as their bottom
 * piece, so the end without a corner is plain stem. The unknown side has its own entry under -1
 * with the glyphs of code 33.
 */
#include <algorithm>
#include <array>

#include "stretchy/cvariable_fence.h"

namespace {

// code, whole glyph, highest variant, top, extension, bottom, middle, width when pieced
constexpr std::array fence_records = {
    fence_record{3, 282, 4, 369, 368, 367, -1, fence_width::top_piece},      // cvariable_lparen
    fence_record{4, 410, 4, 372, 371, 370, -1, fence_width::bottom_piece},   // cvariable_rparen
    fence_record{5, 244, 2, 121, 120, 119, -1, fence_width::bottom_piece},   // cvariable_lbracket
    fence_record{6, 395, 2, 124, 123, 122, -1, fence_width::bottom_piece},   // cvariable_rbracket
    fence_record{7, 243, 2, 114, 112, 111, 113, fence_width::left_brace},    // cvariable_lbrace
    fence_record{8, 394, 2, 118, 116, 115, 117, fence_width::right_brace},   // cvariable_rbrace
    fence_record{11, 266, 2, 120, 120, 119, -1, fence_width::whole_glyph},   // cvariable_lfloor
    fence_record{12, 397, 2, 123, 123, 122, -1, fence_width::whole_glyph},   // cvariable_rfloor
    fence_record{13, 245, 2, 121, 120, 120, -1, fence_width::whole_glyph},   // cvariable_lceil
    fence_record{14, 396, 2, 124, 123, 123, -1, fence_width::whole_glyph},   // cvariable_rceil
    fence_record{39, 531, 2, 534, 533, 532, -1, fence_width::bottom_piece},  // cvariable_lopenbracket
    fence_record{40, 535, 2, 538, 537, 536, -1, fence_width::bottom_piece},  // cvariable_ropenbracket
    fence_record{33, 242, 2, 75, 74, 73, -1, fence_width::bottom_piece},     // cvariable_lbbracket
    fence_record{34, 393, 2, 78, 77, 76, -1, fence_width::bottom_piece},     // cvariable_rbbracket
    fence_record{-1, 242, 2, 75, 74, 73, -1, fence_width::bottom_piece},     // cvariable_unknown
};

}  // namespace

const fence_record* fence_record_of(std::int32_t code) {
  // The search compares codes and does not index by them, so entries may stand in any order, but a
  // repeated code would hide the later entry.
  const auto found = std::find_if(fence_records.begin(), fence_records.end(),
                                  [code](const fence_record& r) { return r.code == code; });
  // The pointer refers to a constant table with static storage, so callers may keep it and must
  // not free it.
  return found != fence_records.end() ? &*found : nullptr;
}
