/*
 * Tests how a typed character turns into an element at the caret and how much layout that costs.
 * Space settings are read from installed doubles, so they are set before the character is typed.
 * The long-box test takes the difference of the editor's row counter around a short typing script
 * and compares it between a small and a large box.
 */
#include "editing/typed_char.h"

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "editing/script_test_support.h"
#include "platform/platform_doubles.h"

namespace {

TEST(TypedChar, EachKeyBecomesItsElement) {
  struct key_case {
    std::uint16_t character;
    bool shift;
    int space_type;  // "Space2"
    const char* text;
    std::int32_t kind;
  };
  // Letters join the run of characters, some signs become symbols, and spaces take their type from
  // the settings. Codes 0 and 15 act as a space while 16 stays a character, so the last two rows
  // stand on either side of that limit.
  const key_case cases[] = {
      {'x', false, 5, R"(\B{\C(axb)})", ceqn_do_info::kind_char},
      {'x', true, 5, R"(\B{\C(axb)})", ceqn_do_info::kind_char},
      {'+', false, 5, R"(\B{\C(a)\S(378)\C(b)})", ceqn_do_info::kind_symbol},
      {'-', false, 5, R"(\B{\C(a)\S(291)\C(b)})", ceqn_do_info::kind_symbol},
      {'=', false, 5, R"(\B{\C(a)\S(187)\C(b)})", ceqn_do_info::kind_symbol},
      {'<', false, 5, R"(\B{\C(a)\C(<)\C(b)})", ceqn_do_info::kind_char},
      {233, false, 5, R"(\B{\C(a)\u(233)\C(b)})", ceqn_do_info::kind_char},
      {' ', false, 5, R"(\B{\C(a)\SP(5)\C(b)})", ceqn_do_info::kind_symbol},
      {' ', true, 5, R"(\B{\C(a)\SP(6)\C(b)})", ceqn_do_info::kind_symbol},
      {' ', false, 2, R"(\B{\C(a)\SP(2)\C(b)})", ceqn_do_info::kind_symbol},
      {0, false, 5, R"(\B{\C(a)\SP(5)\C(b)})", ceqn_do_info::kind_symbol},
      {15, true, 5, R"(\B{\C(a)\SP(6)\C(b)})", ceqn_do_info::kind_symbol},
      {16, false, 5, "\\B{\\C(a)\\C(\x10)\\C(b)}", ceqn_do_info::kind_char},
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(testing::Message() << "character " << c.character << (c.shift ? " with Shift" : ""));
    installed_doubles doubles;
    // Only the plain space type varies; the rows with Shift expect type 6 from the doubles' own
    // shift_space_type.
    doubles.state.settings.space_type = c.space_type;
    const auto editor = editor_with_content(R"(\B{\C(ab)})");
    ASSERT_NE(editor, nullptr);
    editor->set_caret(editor->root(), child_at(editor->root(), 0));
    ceqn_do_info info;
    ASSERT_TRUE(insert_typed_char(*editor, info, c.character, c.shift));
    EXPECT_EQ(info.kind(), c.kind);
    EXPECT_EQ(own_text(*editor), c.text);
    // The caret moves onto the new element at index 1, be it character or symbol, so the next key
    // would follow it.
    EXPECT_EQ(editor->caret_node, child_at(editor->root(), 1));
  }
}

TEST(TypedChar, ASpaceSettingOutsideTheTypesInsertsNothing) {
  installed_doubles doubles;
  // Shift with a space reads this setting; -1 names no space type, so the call must fail and leave
  // the text alone.
  doubles.state.settings.shift_space_type = -1;
  const auto editor = editor_with_content(R"(\B{\C(ab)})");
  ASSERT_NE(editor, nullptr);
  ceqn_do_info info;
  EXPECT_FALSE(insert_typed_char(*editor, info, ' ', true));
  EXPECT_EQ(own_text(*editor), R"(\B{\C(ab)})");
}

// Typing at the end of the middle line of a multi-line box lays out as many rows in a box of 20
// lines as in one of 200, and leaves the geometry a full layout gives.
TEST(TypedChar, TypingIntoALongBoxLaysOutOnlyTheLineItChanges) {
  for (const long_box_case& c : long_box_cases) {
    SCOPED_TRACE(c.name);
    std::uint64_t rows[2] = {};
    for (const int lines : {20, 200}) {
      std::unique_ptr<ceqn_editor> editor = editor_with_content(multi_line_box(c.code, lines, c.line));
      ASSERT_NE(editor, nullptr);
      at_end_of_line(*editor, lines / 2);
      // The counter already includes the rows of the initial layout, so only the difference
      // belongs to the typing.
      const std::uint64_t before = editor->rows_laid_out;
      run_script(*editor, "type x+\n");
      rows[lines == 20 ? 0 : 1] = editor->rows_laid_out - before;
      // Equal row counts alone would also result from skipping layout that is needed, so the
      // geometry is checked too.
      expect_incremental_layout_is_full(*editor);
    }
    EXPECT_EQ(rows[0], rows[1]);
  }
}

}  // namespace
