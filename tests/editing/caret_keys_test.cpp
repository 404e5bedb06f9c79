/*
 * Drives the editor with key scripts and compares the caret, the selection and the equation's text
 * with what each script should leave. The table covers movement, selection, deletion, undo and
 * line splitting from a chosen caret position. The other tests cover prefix keys, shortcuts that
 * insert, keys the view does not handle and modifiers pressed alone.
 */
#include <string>

#include <gtest/gtest.h>

#include "editing/caret_test_support.h"
#include "editing/ceqn_editor.h"
#include "editing/script_test_support.h"
#include "editing/view_keys.h"
#include "platform/platform_doubles.h"
#include "platform/virtual_keys.h"

namespace {

// a b, a fraction (denominator b, numerator c), d.
constexpr const char* fraction_row = "\\B{\\C(ab)\\T(6){\\B{\\C(b)}\\B{\\C(c)}\\V(23)}\\C(d)}";
// Equal to the loaded content character for character, so a script that edits nothing must write
// back exactly what was read.
constexpr const char* fraction_row_text = R"(\B{\C(ab)\T(6){\B{\C(b)}\B{\C(c)}\V(23)}\C(d)})";

struct key_case {
  const char* name;
  // A path of child indexes from the root: /2/1 is child 1, the numerator, of child 2, the
  // fraction.
  const char* box;  // where the caret starts
  // The number of nodes before the caret. The fraction counts as one, so / @4 is the end of the
  // row, after a, b, the fraction and d.
  int index;
  const char* script;
  const char* caret;
  // Anchor first, then the moving end, so a selection made leftwards reads / @3 .. / @2.
  const char* selection;
  const char* text;  // the own text afterwards; null: unchanged
};

TEST(CaretKeys, KeyScriptsMoveAndSelect) {
  // Only the state after the last key is compared. Collapsing goes to an edge of the selection,
  // not one step from its moving end: from @1 two Shift+Right reach @3, and Left then lands on @1,
  // not @2.
  const key_case cases[] = {
      {"arrows into and out of the fraction", "/", 2, "key Right\nkey Right\nkey Right\n", "/ @3", "none", nullptr},
      {"Up and Down between the slots", "/2/1", 1, "key Down\n", "/2/0 @0", "none", nullptr},
      {"Home and End", "/2/1", 0, "key End\nkey Home\nkey End\n", "/2/1 @1", "none", nullptr},
      {"Page Up and Page Down", "/2/1", 0, "key PageDown\n", "/ @4", "none", nullptr},
      {"Ctrl+Home and Ctrl+End", "/2/1", 0, "key ctrl+Home\n", "/ @0", "none", nullptr},
      {"Ctrl+Left and Ctrl+Right", "/", 2, "key ctrl+Right\nkey ctrl+Left\n", "/ @0", "none", nullptr},
      {"Tab and Shift+Tab", "/", 4, "key Tab\nkey Tab\nkey shift+Tab\n", "/2/0 @1", "none", nullptr},
      // Shift+Left at the start of the numerator takes the whole fraction.
      {"Shift+Left out of a slot", "/2/1", 0, "key shift+Left\n", "/ @2", "/ @3 .. / @2", nullptr},
      {"Shift+Right then Shift+Left", "/", 1, "key shift+Right\nkey shift+Left\n", "/ @1", "none", nullptr},
      {"Shift+End", "/", 1, "key shift+End\n", "/ @4", "/ @1 .. / @4", nullptr},
      {"Left collapses a Shift selection", "/", 1, "key shift+Right\nkey shift+Right\nkey Left\n", "/ @1", "none",
       nullptr},
      {"Right collapses a Shift selection", "/", 3, "key shift+Left\nkey shift+Left\nkey Right\n", "/ @3", "none",
       nullptr},
      {"Ctrl+A", "/2/1", 0, "key ctrl+A\n", "/ @0", "/ @0 .. / @4", nullptr},
      // Deleting keys still work through the view's keys.
      {"BackSpace after a move", "/", 2, "key Left\nkey BackSpace\n", "/ @0", "none",
       R"(\B{\C(b)\T(6){\B{\C(b)}\B{\C(c)}\V(23)}\C(d)})"},
      // Undo puts the removed element back selected.
      {"Ctrl+Z undoes it", "/", 2, "key Left\nkey BackSpace\nkey ctrl+Z\n", "no box", "/ @0 .. / @1",
       fraction_row_text},
      {"Return splits the line", "/", 1, "key Return\n", "/1 @0", "none",
       R"(\M(0,0){\B{\C(a)}\B{\C(b)\T(6){\B{\C(b)}\B{\C(c)}\V(23)}\C(d)}})"},
  };
  for (const key_case& c : cases) {
    installed_doubles doubles;
    const auto e = editor_with_content(fraction_row);
    ASSERT_NE(e, nullptr);
    place_caret(*e, c.box, c.index);
    std::string notes;
    const std::string text = run_script(*e, c.script, &notes);
    // Keys the view does not handle are written to the notes, so an empty string shows that every
    // key in the script was taken.
    EXPECT_EQ(notes, "") << c.name;
    EXPECT_EQ(describe_caret(*e), c.caret) << c.name;
    EXPECT_EQ(describe_selection(*e), c.selection) << c.name;
    EXPECT_EQ(text, c.text != nullptr ? c.text : fraction_row_text) << c.name;
    // Both flags must be down again even when the last key was pressed with Shift.
    EXPECT_EQ(e->extending, 0) << c.name;
    EXPECT_EQ(e->keyboard_extending, 0) << c.name;
  }
}

TEST(CaretKeys, APrefixLastsOneKeyWhateverItIs) {
  installed_doubles doubles;
  const auto e = editor_with_content(fraction_row);
  ASSERT_NE(e, nullptr);
  std::string notes;
  run_script(*e, "key ctrl+T\n", &notes);
  EXPECT_EQ(e->prefix_state, 1);
  // The arrow ends the prefix and still moves the caret.
  run_script(*e, "key Right\n", &notes);
  EXPECT_EQ(e->prefix_state, 0);
  EXPECT_EQ(describe_caret(*e), "/ @1");
  run_script(*e, "key apps+5\n", &notes);
  EXPECT_EQ(e->palette_key_state, 5);
  EXPECT_EQ(notes, "");
}

TEST(CaretKeys, ShortcutsInsertThroughTheInsertCommands) {
  installed_doubles doubles;
  const auto e = editor_with_content("\\B{}");
  ASSERT_NE(e, nullptr);
  // Ctrl+T then R: the square root; Ctrl+G then Shift+J: a lower-case Greek letter.
  const std::string text = run_script(*e, "key ctrl+T\nkey R\nkey ctrl+G\nkey shift+J\n");
  // Matches only the start of the template, leaving its remaining arguments open.
  EXPECT_NE(text.find("\\T(11"), std::string::npos) << text;
  EXPECT_TRUE(e->actions.can_undo());
  EXPECT_EQ(e->prefix_state, 0);
}

TEST(CaretKeys, KeysTheViewLeavesToOthersAreNoted) {
  installed_doubles doubles;
  const auto e = editor_with_content(fraction_row);
  ASSERT_NE(e, nullptr);
  place_caret(*e, "/", 2);
  std::string notes;
  // Shift+Page Up is the document's zoom step; a plain letter comes as a typed character.
  run_script(*e, "key shift+PageUp\nkey Q\n", &notes);
  // Each note carries the line of the script it came from, and the script goes on after the first
  // unhandled key.
  EXPECT_EQ(notes, "line 1: key shift+PageUp: not available yet\nline 2: key Q: not available yet\n");
  EXPECT_EQ(describe_caret(*e), "/ @2");
  // Shift was held for a key the view did not take, and that must not leave the editor extending a
  // selection.
  EXPECT_EQ(e->extending, 0);
}

TEST(CaretKeys, ModifierKeysAloneDoNothing) {
  installed_doubles doubles;
  const auto e = editor_with_content(fraction_row);
  ASSERT_NE(e, nullptr);
  // Here the modifiers are the pressed keys themselves, not held along with another key.
  for (const std::int32_t key : {platform::vk_shift, platform::vk_control, platform::vk_apps, platform::vk_lwin}) {
    EXPECT_EQ(press_view_key(*e, key), view_key_result::unknown) << key;
  }
  EXPECT_EQ(describe_caret(*e), "/ @0");
}

}  // namespace
