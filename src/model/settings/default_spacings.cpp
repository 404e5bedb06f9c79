#include <array>
#include <cstddef>

#include "model/settings/ceqn_table.h"
#include "model/settings/spacing_entries.h"

static_assert(spacing_center_arrow_height + 1 == ceqn_table::spacing_count, "one spacing entry name per table row");

namespace {

// Percentages are of the size of the element that reads the entry; plain numbers are switches.
// The comment names the spacing page that edits the entry.
constexpr std::array<cunit, ceqn_table::spacing_count> spacings = {{
    {cunit::percent, 0.0f},  // 0 CPageFence
    {cunit::percent, 10.0f},  // 1 CPageFence
    {cunit::percent, 25.0f},  // 2 CPageFence
    {cunit::percent, 5.8f},  // 3 CPageFence
    {cunit::percent, 15.0f},  // 4 CPageFract
    {cunit::percent, 75.0f},  // 5 CPageFract
    {cunit::percent, 15.0f},  // 6 CPageFract
    {cunit::pt, 0.35f},  // 7 CPageFract
    {cunit::pt, 0.28f},  // 8 CPageFract
    {cunit::percent, 10.0f},  // 9 CPageFract
    {cunit::percent, 50.0f},  // 10 CPageLimit
    {cunit::percent, 0.0f},  // 11 CPageLimit
    {cunit::pt, 1.0f},  // 12 CPageLimit
    {cunit::percent, 43.0f},  // 13 CPageScript
    {cunit::percent, 7.5f},  // 14 CPageScript
    {cunit::percent, 5.0f},  // 15 CPageScript
    {cunit::percent, 10.0f},  // 16 CPageScript
    {cunit::percent, 130.0f},  // 17 CPageMatrix
    {cunit::percent, 60.0f},  // 18 CPageMatrix
    {cunit::pt, 0.35f},  // 19 CPageMatrix
    {cunit::percent, 10.0f},  // 20 CPageMatrix
    {cunit::percent, 0.0f},  // 21 CPageMatrix
    {cunit::percent, 90.0f},  // 22 CPageRoot
    {cunit::percent, 15.0f},  // 23 CPageRoot
    {cunit::percent, 15.0f},  // 24 CPageRoot
    {cunit::percent, 0.0f},  // 25 CPageRoot
    {cunit::percent, 10.0f},  // 26 CPageRoot
    {cunit::percent, 5.0f},  // 27 CPageRoot
    {cunit::pt, 0.35f},  // 28 CPageRoot
    {cunit::percent, 10.0f},  // 29 CPageRoot
    {cunit::percent, 10.0f},  // 30 CPageSum
    {cunit::percent, 50.0f},  // 31 CPageSum
    {cunit::percent, 20.0f},  // 32 CPageSum
    {cunit::percent, 80.0f},  // 33 CPageOver
    {cunit::percent, 25.0f},  // 34 CPageOver
    {cunit::pt, 0.35f},  // 35 CPageOver
    {cunit::percent, 5.0f},  // 36 CPageOver
    {cunit::percent, 60.0f},  // 37 CPageAccent
    {cunit::percent, 50.0f},  // 38
    {cunit::percent, 50.0f},  // 39 CPageAccent
    {cunit::percent, 10.0f},  // 40 CPageAccent
    {cunit::percent, 85.0f},  // 41 CPageBox
    {cunit::percent, 15.0f},  // 42 CPageBox
    {cunit::percent, 10.0f},  // 43 CPageBox
    {cunit::percent, 10.0f},  // 44 CPageBox
    {cunit::pt, 0.45f},  // 45 CPageBox
    {cunit::percent, -10.0f},  // 46 CPageNot
    {cunit::pt, 0.38f},  // 47 CPageNot
    {cunit::percent, 80.0f},  // 48 CPageArrow
    {cunit::percent, 25.0f},  // 49 CPageArrow
    {cunit::percent, 15.0f},  // 50 CPageArrow
    {cunit::percent, 85.0f},  // 51 CPageArrow
    {cunit::percent, 8.0f},  // 52
    {cunit::percent, 15.0f},  // 53
    {cunit::pt, 1.5f},  // 54
    {cunit::percent, 150.0f},  // 55 CPageText
    {cunit::percent, 130.0f},  // 56 CPageText
    {cunit::pt, 2.0f},  // 57 CPageBounding
    {cunit::pt, 2.0f},  // 58 CPageBounding
    {cunit::pt, 1.0f},  // 59 CPageBounding
    {cunit::pt, 1.0f},  // 60 CPageBounding
    {cunit::percent, 0.0f},  // 61 CPageFence
    {cunit::percent, 5.0f},  // 62 CPageScript
    {cunit::percent, 10.0f},  // 63 CPageScript
    {cunit::pt, 10.0f},  // 64 CPageArrow
    {cunit::pt, 2.0f},  // 65 CPageText
    {cunit::pt, 1.0f},  // 66 CPageText
    {cunit::percent, 330.0f},  // 67 CPageEnlarging
    {cunit::percent, 250.0f},  // 68 CPageEnlarging
    {cunit::percent, 0.0f},  // 69 CPageEnlarging
    {cunit::percent, 50.0f},  // 70 CPageArrow
    {cunit::percent, 50.0f},  // 71 CPageOver
    {cunit::percent, 5.0f},  // 72 CPageArrow
    {cunit::percent, 3.0f},  // 73 CPageOver
    {cunit::pt, 0.7f},  // 74 CPageRoot2
    {cunit::percent, 50.0f},  // 75 CPageRoot
    {cunit::percent, 30.0f},  // 76 CPageRoot2
    {cunit::percent, 5.0f},  // 77 CPageRoot2
    {cunit::percent, 4.0f},  // 78 CPageRoot2
    {cunit::percent, 12.0f},  // 79 CPageRoot2
    {cunit::percent, 37.0f},  // 80 CPageRoot2
    {cunit::percent, 50.0f},  // 81 CPageRoot2
    {cunit::percent, 200.0f},  // 82 CPageRoot2
    {cunit::percent, 50.0f},  // 83 CPageFence
    {cunit::percent, 25.0f},  // 84 CPageFence
    {cunit::pt, 0.5f},  // 85 CPageRoot2
    {cunit::percent, 0.0f},  // 86 CPageArrow
    {cunit::percent, -35.0f},  // 87 CPageScript2
    {cunit::percent, 0.0f},  // 88 CPageScript2
    {cunit::percent, 5.0f},  // 89 CPageScript2
    {cunit::percent, 5.0f},  // 90 CPageScript2
    {cunit::percent, 0.0f},  // 91 CPageScript2
    {cunit::percent, 50.0f},  // 92 CPageSum
    {cunit::pt, 1.0f},  // 93 CPageMatrix
    {cunit::percent, 60.0f},  // 94 CPageRoot2
    {cunit::percent, 10.0f},  // 95 CPageFract
    {cunit::percent, 50.0f},  // 96 CPageText
    {cunit::percent, 15.0f},  // 97 CPageText
    {cunit::percent, 15.0f},  // 98 CPageText
    {cunit::percent, 20.0f},  // 99 CPageFence
    {cunit::percent, 7.5f},  // 100 CPageAccent
    {cunit::percent, 7.5f},  // 101 CPageAccent
    {cunit::percent, 10.0f},  // 102 CPageAccent
    {cunit::percent, 5.0f},  // 103 CPageScript
    {cunit::percent, 5.0f},  // 104 CPageScript
    {cunit::percent, 3.0f},  // 105 CPageOver
    {cunit::percent, 10.0f},  // 106 CPageOver
    {cunit::percent, 10.0f},  // 107 CPageArrow
    {cunit::pt, 0.5f},  // 108 CPageAccent
    {cunit::pt, 1.0f},  // 109 CPageAccent
    {cunit::pt, 0.5f},  // 110 CPageAccent
    {cunit::percent, 0.0f},  // 111 CPageAccent
    {cunit::percent, 95.0f},  // 112 CPageBounding
    {cunit::percent, -30.0f},  // 113 CPageSum
    {cunit::percent, 100.0f},  // 114 CPageSum
    {cunit::percent, 0.0f},  // 115 CPageScript2
    {cunit::percent, 0.0f},  // 116 CPageScript2
    {cunit::mm, 0.0f},  // 117 CPageBounding
    {cunit::percent, -5.0f},  // 118 CPageScript2
    {cunit::percent, 20.0f},  // 119 CPageSum
    {cunit::percent, 200.0f},  // 120 CPageRoot
    {cunit::percent, 2.0f},  // 121 CPageBounding
    {cunit::percent, 2.0f},  // 122 CPageBounding
    {cunit::percent, 1.0f},  // 123
    {cunit::percent, 5.0f},  // 124 CPageOver
    {cunit::percent, 25.0f},  // 125 CPageOver
    {cunit::percent, 50.0f},  // 126 CPageFract
    {cunit::percent, 80.0f},  // 127 CPageFract
    {cunit::percent, 0.0f},  // 128 CPageText
    {cunit::percent, 0.0f},  // 129 CPageSum
    {cunit::percent, 0.0f},  // 130 CPageBounding
    {cunit::percent, -10.0f},  // 131 CPageNot
    {cunit::percent, 5.0f},  // 132 CPageNot
    {cunit::none, 0.0f},  // 133
    {cunit::percent, 22.0f},  // 134
    {cunit::pt, 0.55f},  // 135 CPageBox
    {cunit::percent, 10.0f},  // 136 CPageBox
    {cunit::percent, 30.0f},  // 137 CPageBox
    {cunit::percent, 30.0f},  // 138 CPageBox
    {cunit::percent, 20.0f},  // 139 CPageBox
    {cunit::percent, 35.0f},  // 140
    {cunit::percent, 5.0f},  // 141
    {cunit::percent, 20.0f},  // 142
    {cunit::none, 1.0f},  // 143 CPageScript2
    {cunit::percent, 0.0f},  // 144 CPageArrow
}};

}  // namespace

const cunit& ceqn_table::spacing(std::int32_t i) {
  static constexpr cunit outside{cunit::none, 0.0f};
  if (i < 0 || i >= spacing_count) {
    return outside;
  }
  return spacings[static_cast<std::size_t>(i)];
}
