/*
 * Pins down the view's calculations and choices with literal inputs and results: pointer and zoom
 * arithmetic, Ctrl keys, typed and input-method characters, page layout for printing, and which
 * documents are saved on suspending. The functions are called with plain values and no view
 * object, so the tests can run in any order.
 */
#include "app/view/view_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

TEST(ViewRules, WindowPointsLoseTheMarginInDevicePixels) {
  EXPECT_EQ(view_point_from_window(3, 3, 1.0), (mypoint{0, 0}));
  EXPECT_EQ(view_point_from_window(10, 20, 1.0), (mypoint{7, 17}));
  EXPECT_EQ(view_point_from_window(10, 20, 2.0), (mypoint{17, 37}));
  // Scaling comes before the margin of 3 is taken off: 1.75 · 2 − 3 = 0.5 gives 0, and 0.5 · 2 − 3
  // = −2. A point inside the margin may thus be negative.
  EXPECT_EQ(view_point_from_window(1.75, 0.5, 2.0), (mypoint{0, -2}));
}

TEST(ViewRules, WheelZoomStepsStayBetween100And3200) {
  struct zoom_case {
    std::int32_t zoom;
    int delta;
    bool shift;
    std::optional<std::int32_t> result;
  };
  // A step is 100, or 10 with Shift, and a delta of 0 counts as a step down. A step past a limit
  // is refused, not shortened: 150 − 100 = 50 gives no value rather than 100, while 3100 + 100
  // lands on the limit and is allowed.
  const zoom_case cases[] = {
      {300, 120, false, 400},  {300, -120, false, 200}, {300, 0, false, 200},    {150, -120, false, std::nullopt},
      {150, -120, true, 140},  {3200, 120, false, std::nullopt}, {3150, 120, true, 3160}, {100, -120, true, std::nullopt},
      {3100, 120, false, 3200},
  };
  for (const zoom_case& c : cases) {
    EXPECT_EQ(wheel_zoom(c.zoom, c.delta, c.shift), c.result) << c.zoom << " " << c.delta << " " << c.shift;
  }
}

TEST(ViewRules, TheEquationIsDrawnAtTheDevicePixelRatio) {
  EXPECT_EQ(device_view_rate(300, 1.0), 300u);
  EXPECT_EQ(device_view_rate(300, 2.0), 600u);
  EXPECT_EQ(device_view_rate(150, 1.5), 225u);
}

TEST(ViewRules, CtrlKeysOfTheView) {
  EXPECT_EQ(ctrl_key_command('C'), view_command::copy);
  EXPECT_EQ(ctrl_key_command('S'), view_command::save);
  EXPECT_EQ(ctrl_key_command('W'), view_command::close);
  EXPECT_EQ(ctrl_key_command('V'), view_command::paste);
  // The editor's own Ctrl keys are not the view's commands.
  EXPECT_EQ(ctrl_key_command('A'), view_command::none);
  EXPECT_EQ(ctrl_key_command('Z'), view_command::none);
  EXPECT_EQ(ctrl_key_command('F'), view_command::none);
}

TEST(ViewRules, TypedCharacters) {
  EXPECT_EQ(typed_char_action(U'^', true, false, true), char_action::superscript);
  EXPECT_EQ(typed_char_action(U'_', true, false, true), char_action::subscript);
  // Without an element before the caret the character is typed.
  EXPECT_EQ(typed_char_action(U'^', true, false, false), char_action::type);
  EXPECT_EQ(typed_char_action(U'a', false, true, true), char_action::drop);
  for (const char32_t owned : {U'\b', U'\t', U'\r'}) EXPECT_EQ(typed_char_action(owned, false, false, true), char_action::drop);
  EXPECT_EQ(typed_char_action(U'\u03b1', false, false, true), char_action::type);
}

TEST(ViewRules, InputMethodTextIsTakenAsUnicodeOnce) {
  // "αβ": two characters, not four widened bytes.
  const std::vector<input_step> greek = input_method_steps("\xce\xb1\xce\xb2");
  ASSERT_EQ(greek.size(), 2u);
  EXPECT_EQ(greek[0].character, 0x3B1);
  EXPECT_EQ(greek[1].character, 0x3B2);
  // The length is given because a plain literal would end at its zero byte. The 8 bytes make four
  // steps: CR LF is one line break, and the zero byte gives no step.
  const std::vector<input_step> mixed = input_method_steps(std::string_view("a\r\nb\0\xe2\x82\xac", 8));
  ASSERT_EQ(mixed.size(), 4u);
  EXPECT_EQ(mixed[0].character, 'a');
  EXPECT_TRUE(mixed[1].line_break);
  EXPECT_EQ(mixed[2].character, 'b');
  EXPECT_EQ(mixed[3].character, 0x20AC);
  // Invalid bytes and characters beyond U+FFFF are skipped.
  const std::vector<input_step> odd = input_method_steps("\xff" "x\xf0\x9d\x90\x80" "\xe2\x82");
  ASSERT_EQ(odd.size(), 1u);
  EXPECT_EQ(odd[0].character, 'x');
}

TEST(ViewRules, PrintingPages) {
  // 300 · 100 / 72 = 416.67, cut to 416.
  EXPECT_EQ(print_view_rate(300), 416u);
  EXPECT_EQ(print_view_rate(72), 100u);
  EXPECT_EQ(printed_height(1000, 300, 600), 2000);
  EXPECT_EQ(print_page_count(2000, 1000), 2);
  // One row over two full pages needs a third, so the division rounds up.
  EXPECT_EQ(print_page_count(2001, 1000), 3);
  EXPECT_EQ(print_page_count(10, 1000), 1);
  EXPECT_EQ(print_page_offset(1, 1000), 0);
  // Pages count from 1, so the third is drawn (3 − 1) · 1000 higher.
  EXPECT_EQ(print_page_offset(3, 1000), -2000);
}

TEST(ViewRules, OnlyDocumentsWithATypedPathSaveWhenSuspended) {
  EXPECT_TRUE(saves_when_suspended("/home/u/eq.tex"));
  EXPECT_TRUE(saves_when_suspended("/home/u/eq.qjf"));
  EXPECT_FALSE(saves_when_suspended(""));
  EXPECT_FALSE(saves_when_suspended("/home/u/eq.doc"));
}

}  // namespace
