/*
 * Checks how the alignment dialogs store a default and how their number boxes clean typed text.
 * Both main tests walk a table of inputs and expected results.
 */
#include "app/dialogs/alignment_dialogs.h"

#include <gtest/gtest.h>

#include "platform/memory_profile.h"

namespace {

TEST(AlignmentDialogs, MakeDefaultWritesTheCheckedValueOrTheDialogsFallback) {
  struct row {
    alignment_dialog_id id;
    std::int32_t checked;
    std::string_view key;
    int stored;  // -1: nothing written
  };
  // A checked value of -1 means no choice: the fence dialog then stores 2, the template dialog 0,
  // and the large operator dialog writes nothing.
  const row rows[] = {
      {alignment_dialog_id::fence, 4, "valign", 4},
      {alignment_dialog_id::fence, -1, "valign", 2},
      {alignment_dialog_id::template_alignment, -1, "ralign", 0},
      {alignment_dialog_id::template_alignment, 2, "ralign", 2},
      {alignment_dialog_id::large_operator, -1, "lopalign", -1},
      {alignment_dialog_id::large_operator, 1, "lopalign", 1},
  };
  for (const row& r : rows) {
    // A fresh profile for each row keeps one row's stored value from answering for the next.
    platform::memory_profile profile;
    platform::app_settings engine;
    ASSERT_TRUE(make_default_alignment(profile, engine, alignment_dialog(r.id), r.checked));
    EXPECT_EQ(profile.get_int("DIVevedav", r.key, -1), r.stored) << r.key << " " << r.checked;
    if (r.key == "ralign") {
      EXPECT_EQ(engine.ralign, r.stored);
    }
  }
  platform::memory_profile empty;
  EXPECT_EQ(default_alignment(empty, alignment_dialog(alignment_dialog_id::fence)), 2);
}

TEST(AlignmentDialogs, ShiftBoxesKeepOneLeadingMinusAndTheDigits) {
  struct row {
    std::string_view typed;
    int caret;
    bool sign;
    std::string kept;
    int kept_caret;
  };
  // The caret moves back by the number of characters dropped before it: in "-1a2" it goes from 4
  // to 3, while in "1x2" it stands before the x and stays at 1.
  const row rows[] = {
      {"-1a2", 4, true, "-12", 3}, {"1-2", 3, true, "12", 2}, {"abc", 3, true, "0", 0},
      {"-5", 2, false, "5", 1},    {"1x2", 1, false, "12", 1}, {"-", 1, true, "-", 1},
  };
  for (const row& r : rows) {
    int caret = r.caret;
    EXPECT_EQ(filter_signed_digits(r.typed, caret, r.sign), r.kept) << r.typed;
    EXPECT_EQ(caret, r.kept_caret) << r.typed;
  }
  EXPECT_EQ(line_gap_entry(2), 66);
  EXPECT_EQ(line_gap_entry(0), 65);
}

}  // namespace
