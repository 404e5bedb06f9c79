/*
 * Runs the editor's template and symbol items through their insert calls and checks the result,
 * the user feedback and the undo behaviour. The main test compares each item in three caret places
 * with a hand-written table of expected outcomes, then steps through undo and redo by comparing
 * the equation's own text. Other tests pin the group sizes, the handling of bad item and group
 * indices, and the kind of record an insert leaves. Two of them call a group's insert_item
 * directly, because they need the record itself, which they hand to an insert_undo. Platform
 * doubles are installed before the editor in use, so beeps and messages can be counted.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "editing/ceqn_do.h"
#include "editing/ceqn_editor.h"
#include "editing/editor_test_support.h"
#include "editing/insert_undo.h"
#include "editing/insert_test_support.h"
#include "editing/scripted_insert_ui.h"
#include "platform/platform_doubles.h"

namespace {

// Selects both the table that is read for item counts and the insert call that run makes.
enum class table { templates, symbols };

// Platform doubles without the missing-font check, so that only the items' messages are recorded.
struct item_doubles : installed_doubles {
  item_doubles() { state.settings.check_missing_font = 0; }
};

// The three places every item is tried in.
enum class place { empty_box, after_x, ab_selected };

// Only inserted goes with a true result and one undo step. The other three are refusals: one beep,
// one message, or neither.
enum class outcome { inserted, beep, message, silent };

const char* content_of(place p) {
  switch (p) {
    case place::empty_box: return R"(\B{})";
    case place::after_x: return R"(\B{\C(x)})";
    case place::ab_selected: return R"(\B{\C(ab)})";
  }
  // Reached only for a value outside the enum; without it such a call would run off the end of a
  // non-void function.
  return "";
}

// The empty box needs no step here: the caret stays where the freshly read editor has it.
void put_caret(ceqn_editor& editor, place p) {
  if (p == place::after_x) editor.set_caret(editor.root(), child_at(editor.root(), 0));
  if (p == place::ab_selected) select_ab(editor);
}

// What an item does in a place with Shift up and every dialog cancelled.
outcome expected(table t, int group, int item, place p) {
  // The selection counts as having no character before it, although select_ab leaves the caret
  // after "b": accents are refused there as in the empty box.
  const bool has_char_before = p == place::after_x;
  if (t == table::symbols) {
    // Ten items: 25 to 27 of group 0, item 31 of group 1, and items 26 and 27 in each of groups 15
    // to 17. Three places each gives the 30 refusals in the final tally.
    const bool reserved = (group == 0 && item >= 25) || (group == 1 && item == 31) || (group >= 15 && item >= 26);
    return reserved ? outcome::silent : outcome::inserted;
  }
  // Only groups 3 and 4 depend on the place; the rest give the same outcome in all three.
  switch (group) {
    case 0: return item == 23 ? outcome::silent : outcome::inserted;  // fence dialog
    case 3:                                                              // accents act on the char before the caret
      if (item == 0 && has_char_before) return outcome::silent;        // a char without accents
      return has_char_before ? outcome::inserted : outcome::beep;
    // Items 0 to 6 need a character before the caret, so they beep in two of the three places: 7 *
    // 2 = 14 refusals.
    case 4: return item >= 7 || has_char_before ? outcome::inserted : outcome::beep;
    case 10:
      // Seven items with a message and one silent dialog, in three places, make the 24 refusals of
      // this group.
      if (item >= 20 && item <= 26) return outcome::message;
      return item == 27 ? outcome::silent : outcome::inserted;
    case 13: return item >= 9 && item <= 11 ? outcome::silent : outcome::inserted;  // matrix dialog
    case 14: return item == 9 ? outcome::silent : outcome::inserted;                 // frame dialog
    case 15: return item == 41 ? outcome::silent : outcome::inserted;                // style sheet
    default: return outcome::inserted;
  }
}

bool run(ceqn_editor& editor, table t, int group, int item) {
  return t == table::templates ? editor.insert_template(group, item) : editor.insert_symbol(group, item);
}

TEST(InsertItems, EveryItemInEveryPlaceInsertsOrRefusesAndUndoesExactly) {
  // Counts what the editor really inserted, not what the table expects, so the closing sum is a
  // second check: 2943 tries less 135 refusals leaves 2808.
  int inserted = 0;
  for (const table t : {table::templates, table::symbols}) {
    // This editor serves only for its item counts. It has to outlive the loops, because groups
    // refers into it.
    const auto counts = ceqn_editor();
    const auto& groups = t == table::templates ? counts.template_table : counts.symbol_table;
    // Stops the test before the loop below indexes a table of another size.
    ASSERT_EQ(groups.size(), 18u);
    for (int group = 0; group < 18; ++group) {
      for (int item = 0; item < groups[static_cast<std::size_t>(group)].item_count(); ++item) {
        for (const place p : {place::empty_box, place::after_x, place::ab_selected}) {
          SCOPED_TRACE(testing::Message() << (t == table::templates ? "template " : "symbol ") << group << " " << item
                                          << " in place " << static_cast<int>(p));
          // Made anew for each try, so the beep and message counts start at zero, and declared
          // before the editor so that they outlive it.
          item_doubles doubles;
          scripted_insert_ui ui;
          const auto editor = editor_with_content(content_of(p));
          ASSERT_NE(editor, nullptr);
          put_caret(*editor, p);
          const std::string before = own_text(*editor);
          const bool done = run(*editor, t, group, item);
          const outcome want = expected(t, group, item, p);
          EXPECT_EQ(done, want == outcome::inserted);
          EXPECT_EQ(doubles.prompt.beeps, want == outcome::beep ? 1 : 0);
          EXPECT_EQ(doubles.prompt.messages.size(), want == outcome::message ? 1u : 0u);
          // One step even when the insert replaced the selection: the single undo below has to
          // bring "ab" back as well.
          EXPECT_EQ(editor->actions.undo_count(), done ? 1u : 0u);
          const std::string after = own_text(*editor);
          if (!done) {
            EXPECT_EQ(after, before);
            continue;
          }
          ++inserted;
          EXPECT_NE(after, before);
          ASSERT_TRUE(editor->undo());
          EXPECT_EQ(own_text(*editor), before);
          ASSERT_TRUE(editor->redo());
          EXPECT_EQ(own_text(*editor), after);
          // The second undo shows that redo left the record fit to be used again.
          ASSERT_TRUE(editor->undo());
          EXPECT_EQ(own_text(*editor), before);
        }
      }
    }
  }
  // 981 items in three places, less the refusals: 30 of the reserved symbols, 3 of the fence dialog,
  // 49 of the accents (all 24 at the empty box and with the selection, item 0 after a bare "x"),
  // 14 of the strikes, 24 of the unsupported bars and the horizontal-fence dialog, 9 of the matrix
  // dialog, 3 of the frame dialog and 3 of the style sheet.
  EXPECT_EQ(inserted, 981 * 3 - (30 + 3 + 49 + 14 + 24 + 9 + 3 + 3));
}

TEST(InsertItems, GroupsHoldTheirItemCounts) {
  const ceqn_editor editor;
  const int template_counts[18] = {24, 8, 9, 24, 14, 12, 40, 6, 40, 12, 28, 15, 27, 15, 10, 42, 6, 1};
  const int symbol_counts[18] = {28, 32, 96, 32, 36, 48, 28, 40, 24, 44, 40, 24, 20, 44, 28, 28, 28, 28};
  int total = 0;
  for (std::size_t g = 0; g < 18; ++g) {
    EXPECT_EQ(editor.template_table[g].item_count(), template_counts[g]) << "template group " << g;
    EXPECT_EQ(editor.symbol_table[g].item_count(), symbol_counts[g]) << "symbol group " << g;
    // Adds up the literals above, not the editor's counts, which ties them to the 981 the main
    // test relies on: 333 templates and 648 symbols.
    total += template_counts[g] + symbol_counts[g];
  }
  EXPECT_EQ(total, 981);
}

TEST(InsertItems, IndexOutsideAGroupShowsTheMessageOnceAndChangesNothing) {
  struct index_case {
    table t;
    int group;
    int item;
  };
  // Most of these lie just outside a group, such as item 24 of a group of 24. Template 10, 20 is
  // inside its group of 28 but is one of the unsupported items, and gives the same message.
  const index_case cases[] = {{table::templates, 0, -1}, {table::templates, 0, 24}, {table::templates, 10, 20},
                              {table::templates, 17, 1},  {table::symbols, 2, 96},    {table::symbols, 14, 28}};
  for (const index_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.group << " " << c.item);
    item_doubles doubles;
    const auto editor = editor_with_content(R"(\B{\C(x)})");
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(run(*editor, c.t, c.group, c.item));
    ASSERT_EQ(doubles.prompt.messages.size(), 1u);
    EXPECT_EQ(doubles.prompt.messages[0].text, "This feature is not supported yet.");
    EXPECT_EQ(doubles.prompt.messages[0].buttons, platform::message_buttons::ok);
    EXPECT_EQ(own_text(*editor), R"(\B{\C(x)})");
  }
}

TEST(InsertItems, EachFamilyOfItemsLeavesItsKindOfRecord) {
  struct kind_case {
    table t;
    int group;
    int item;
    const char* content;  // the caret after its last element
    std::int32_t kind;
  };
  // The kind can differ within a group: template group 15 leaves a symbol record for item 0 and a
  // character record for item 36, and group 3 appends or deletes an accent.
  const kind_case cases[] = {
      {table::templates, 1, 0, R"(\B{\C(x)})", ceqn_do_info::kind_template},
      {table::templates, 7, 5, R"(\B{\C(x)})", ceqn_do_info::kind_symbol},
      {table::templates, 15, 0, R"(\B{\C(x)})", ceqn_do_info::kind_symbol},
      {table::templates, 17, 0, R"(\B{\C(x)})", ceqn_do_info::kind_symbol},
      {table::templates, 15, 36, R"(\B{\C(x)})", ceqn_do_info::kind_char},
      {table::templates, 16, 3, R"(\B{\C(x)})", ceqn_do_info::kind_phantom},
      {table::templates, 3, 6, R"(\B{\C(x)})", ceqn_do_info::kind_append_accent},
      {table::templates, 3, 0, R"(\B{\A(1,5){\C(x)}})", ceqn_do_info::kind_delete_accent},
      {table::symbols, 0, 0, R"(\B{\C(x)})", ceqn_do_info::kind_symbol},
      {table::symbols, 15, 0, R"(\B{\C(x)})", ceqn_do_info::kind_char},
  };
  for (const kind_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.group << " " << c.item);
    item_doubles doubles;
    const auto editor = editor_with_content(c.content);
    ASSERT_NE(editor, nullptr);
    editor->set_caret(editor->root(), child_at(editor->root(), 0));
    auto info = std::make_unique<ceqn_do_info>();
    const auto& groups = c.t == table::templates ? editor->template_table : editor->symbol_table;
    ASSERT_TRUE(groups[static_cast<std::size_t>(c.group)].insert_item(*info, c.item));
    // Read before the record is moved from below, which leaves info null.
    EXPECT_EQ(info->kind(), c.kind);
    // The undo record takes over what the insert left out of the tree.
    const insert_undo kept(*editor, std::move(info));
  }
}

// Removing every accent hands them to the record; undo and redo exchange them with the character.
// Whichever state the record is dropped in, each accent is freed once (the sanitizers check it).
TEST(InsertItems, RemovedAccentsBelongToTheRecordInEveryState) {
  // The record is dropped right after the removal, after an undo, or after an undo and a redo.
  for (const int undo_redo_steps : {0, 1, 2}) {
    SCOPED_TRACE(undo_redo_steps);
    item_doubles doubles;
    // Two nested accents, so that removing just the outer one would fail the search for "\A("
    // below.
    const auto editor = editor_with_content(R"(\B{\A(1,5){\A(3,2){\C(x)}}})");
    ASSERT_NE(editor, nullptr);
    editor->set_caret(editor->root(), child_at(editor->root(), 0));
    auto info = std::make_unique<ceqn_do_info>();
    ASSERT_TRUE(editor->template_table[3].insert_item(*info, 0));
    // Declared after the editor, so it is destroyed first, while the editor it was given still
    // exists.
    insert_undo kept(*editor, std::move(info));
    const std::string removed = own_text(*editor);
    EXPECT_EQ(removed.find("\\A("), std::string::npos) << removed;
    if (undo_redo_steps >= 1) {
      ASSERT_TRUE(kept.undo());
      EXPECT_NE(own_text(*editor).find("\\A(1,5)"), std::string::npos);
    }
    if (undo_redo_steps >= 2) {
      ASSERT_TRUE(kept.redo());
      EXPECT_EQ(own_text(*editor), removed);
    }
  }
}

// Unlike a bad item index, a bad group index is refused without telling the user. 18 is the first
// past the table and -1 the last before it.
TEST(InsertItems, GroupPastTheTableFailsWithoutMessage) {
  item_doubles doubles;
  ceqn_editor editor;
  EXPECT_FALSE(editor.insert_template(18, 0));
  EXPECT_FALSE(editor.insert_symbol(-1, 0));
  EXPECT_TRUE(doubles.prompt.messages.empty());
  EXPECT_FALSE(editor.actions.can_undo());
}

}  // namespace
