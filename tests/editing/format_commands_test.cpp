// Edge cases of the format setters and the template adjustments that the own text alone does
// not show.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/caction_definestylesheet.h"
#include "editing/caction_restyle.h"
#include "editing/caction_template_adjust.h"
#include "editing/ceqn_editor.h"
#include "editing/editor_test_support.h"
#include "editing/insert_test_support.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_search.h"
#include "platform/platform_doubles.h"

namespace {

// A null node stands for the place before the first child, so the range runs over every child of
// the box.
void select_row(ceqn_editor& e, ceq* box) { select_range(e, box, nullptr, box, ceq_last_sibling(box->child)); }

TEST(FormatSetters, FontNameReachesPlusMinusEqualsButNoOtherSymbol) {
  const installed_doubles doubles;
  auto editor = editor_with_content(R"(\B{\C(x)\S(43)\S(215)\C(1)})");
  ASSERT_NE(editor, nullptr);
  select_row(*editor, editor->root());
  font_change change;
  change.font_name = mystring("Arial");
  change.use_name = true;
  ASSERT_TRUE(editor->set_font(change));
  // One entry for each child in turn: x, \S(43), \S(215) and 1. Both text characters take the face
  // flag, and of the two symbols only 43 does.
  const bool expected[] = {true, true, false, true};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const ceq* const n = child_at(editor->root(), i);
    EXPECT_EQ((n->flags & flag_explicit_face) != 0, expected[i]);
    // A symbol's layout draws it from its own face; a text character keeps the name.
    if (n->subtype == char_text) {
      EXPECT_EQ(n->text().face.view(), "Arial");
    }
  }
  // One undo covers the whole selection. The loop also visits \S(215), which never gained the
  // flag, to show that undo does not set it there.
  ASSERT_TRUE(editor->undo());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(child_at(editor->root(), i)->flags & flag_explicit_face, 0u);
}

// The change of -4 points is added to each character's own size instead of replacing it: 10 - 4
// gives 6, while 3 - 4 would give -1, so that character stays at 3. The command still succeeds
// because the other one changed.
TEST(FormatSetters, RelativePointSizeKeepsDifferencesAndRefusesSizesNotAboveZero) {
  const installed_doubles doubles;
  auto editor = editor_with_content(R"(\B{\C[,,,,,,10,,,](a)\C[,,,,,,3,,,](b)})");
  ASSERT_NE(editor, nullptr);
  select_row(*editor, editor->root());
  font_change change;
  change.point_size = -4.0f;
  change.use_size = true;
  change.size_relative = true;
  ASSERT_TRUE(editor->set_font(change));
  EXPECT_EQ(child_at(editor->root(), 0)->text().size(), 6.0f);
  EXPECT_EQ(child_at(editor->root(), 1)->text().size(), 3.0f);
}

TEST(FormatSetters, ColourReachesMatrixRulesAndSkipsMarks) {
  const installed_doubles doubles;
  auto editor = editor_with_content(
      R"(\B{\T(47,2,1,0,0){\HL(23,0,0,0)\R(0,0){\B{\C(a)}\B{\C(b)}}}\SP(5)})");
  ASSERT_NE(editor, nullptr);
  editor->colors.add_builtin_colors();
  select_row(*editor, editor->root());
  ASSERT_TRUE(editor->set_color(4));
  // This pointer is used again after the undo below, which works because the colour is changed on
  // the existing nodes and the matrix is not rebuilt.
  ceq* const matrix = child_at(editor->root(), 0);
  EXPECT_EQ(matrix->color(), 4u);
  // The horizontal rule's node is reached through the matrix's info record, not through its child
  // list, so a walk over children alone would leave it at colour 0.
  EXPECT_EQ(ceq_info_as<cinfo_matrix>(matrix)->hlines[0].node->color(), 4u);
  // \SP(5) lies inside the selection too, yet it keeps colour 0.
  EXPECT_EQ(child_at(editor->root(), 1)->color(), 0u);
  ASSERT_TRUE(editor->undo());
  EXPECT_EQ(ceq_info_as<cinfo_matrix>(matrix)->hlines[0].node->color(), 0u);
}

TEST(FormatCommands, SizeStyleAndFaceAskForASelectionAndRecordNothing) {
  const installed_doubles doubles;
  auto editor = editor_with_content(R"(\B{\C(a)})");
  ASSERT_NE(editor, nullptr);
  // The first editor of a process may have reported missing fonts.
  const std::size_t before = doubles.prompt.messages.size();
  EXPECT_FALSE(editor->set_face(1, true));
  EXPECT_FALSE(editor->set_size(1));
  EXPECT_FALSE(editor->set_style(2));
  EXPECT_FALSE(editor->set_color(0));
  // Four commands are refused but only three messages arrive, so one refusal is silent; the test's
  // name lists size, style and face as the ones that ask.
  ASSERT_EQ(doubles.prompt.messages.size(), before + 3);
  // With position 0, rfind can match only at the very start, so this is a prefix check and the
  // message may go on after the sentence.
  EXPECT_EQ(doubles.prompt.messages[before].text.rfind("Please select a part before you apply this command.", 0), 0u);
  EXPECT_FALSE(editor->actions.can_undo());
}

TEST(FormatCommands, BackgroundIndicesZeroAndOneClearTheBackgroundFlag) {
  const installed_doubles doubles;
  auto editor = editor_with_content(R"(\B{\C(a)})");
  ASSERT_NE(editor, nullptr);
  editor->colors.add_builtin_colors();
  ceq* const box = editor->root();
  // The box is passed in, so no selection is needed here, unlike in the refused commands above.
  ASSERT_TRUE(editor->set_background_color(4, box));
  EXPECT_NE(box->flags & flag_back_color_given, 0u);
  ASSERT_TRUE(editor->set_background_color(1, box));
  EXPECT_EQ(box->flags & flag_back_color_given, 0u);
  // Undo has to bring back the colour and the flag together: index 1 had cleared the flag, and
  // restoring 4 without it would leave a background that does not count as given.
  ASSERT_TRUE(editor->undo());
  EXPECT_EQ(box->back_color(), 4u);
  EXPECT_NE(box->flags & flag_back_color_given, 0u);
}

TEST(TemplateAdjustments, ScriptAlignmentUndoRestoresBothValues) {
  const installed_doubles doubles;
  auto editor = editor_with_content(R"(\B{\C(x)\T(16,0){\B{\C(i)}}})");
  ASSERT_NE(editor, nullptr);
  ceq* const script = child_at(editor->root(), 1);
  // The caret stands in the script's slot, at its front. The command gets no template as an
  // argument and has to find it from this place.
  editor->caret_box = child_at(script, 0);
  editor->caret_node = nullptr;
  ASSERT_TRUE(editor->set_script_alignment(1, 2));
  // The record is fetched once and read again after the undo, so both alignment values must be
  // exchanged inside the same record: 0 and 0 become 1 and 2, then 0 and 0 again.
  const auto* const record = ceq_info_as<cinfo_align>(script);
  EXPECT_EQ(record->first, 1);
  EXPECT_EQ(record->third, 2);
  // Undo finds the template from the caret it kept, wherever the caret is now.
  editor->caret_box = editor->root();
  editor->caret_node = nullptr;
  ASSERT_TRUE(editor->undo());
  EXPECT_EQ(record->first, 0);
  EXPECT_EQ(record->third, 0);
}

TEST(TemplateAdjustments, AnAlignmentExchangeThatFindsNoTemplateFails) {
  const installed_doubles doubles;
  auto editor = editor_with_content(R"(\B{\C(x)\T(0,0){\B{\C(a)}\V(3)\V(4)}})");
  ASSERT_NE(editor, nullptr);
  editor->caret_box = editor->root();
  // Here the caret is in the root just after the fence, not in its slot; the command accepts that
  // place as well.
  editor->caret_node = child_at(editor->root(), 1);
  // The command is run directly and not through the editor, so that the result of undo and the
  // state it leaves can be read from it.
  caction_fence_align command(editor.get());
  ASSERT_TRUE(command.execute(2));
  // The fence is gone from under the kept caret's node: nothing to exchange with.
  editor->root()->child->next->subtype = template_box;
  EXPECT_FALSE(command.undo());
  // A failed undo must leave the state at done, since the alignment set by execute was not taken
  // back.
  EXPECT_EQ(command.state, action_done);
}

TEST(TemplateAdjustments, RepeatedSettingsAreRefused) {
  const installed_doubles doubles;
  auto editor = editor_with_content(R"(\M(0,0){\B{\C(a)}\B{\C(b)}})");
  ASSERT_NE(editor, nullptr);
  ceq* const line = child_at(editor->root(), 0);
  editor->caret_box = line;
  ASSERT_TRUE(editor->set_box_line(line, 4));
  // Setting 4 a second time would change nothing, so it is refused and leaves no step behind.
  // Going back to 0 is a real change and is accepted.
  EXPECT_FALSE(editor->set_box_line(line, 4));
  EXPECT_TRUE(editor->set_box_line(line, 0));
  const auto* const record = ceq_info_as<cinfo_box>(line);
  // The spacing is handed back exactly as the record holds it, units as well as values, which
  // makes it a repeated setting too.
  EXPECT_FALSE(editor->set_line_spacing(record->line_space_1.unit(), record->line_space_1.value(),
                                        record->line_space_2.unit(), record->line_space_2.value()));
  EXPECT_EQ(editor->actions.undo_count(), 2u);
}

TEST(TemplateAdjustments, LimitPositionAndIntegralSignGoBothWays) {
  const installed_doubles doubles;
  auto editor = editor_with_content(R"(\B{\T(24){\B{\C(lim)}\B{}\B{}}\T(30,0){\B{\C(f)}\I(1,2)}})");
  ASSERT_NE(editor, nullptr);
  ceq* const limit = child_at(editor->root(), 0);
  editor->caret_box = child_at(limit, 0);
  // The same command goes both ways: subtype 24 becomes 27, and the next call turns 27 into 24.
  ASSERT_TRUE(editor->change_limit_position());
  EXPECT_EQ(limit->subtype, 27u);
  ASSERT_TRUE(editor->change_limit_position());
  EXPECT_EQ(limit->subtype, 24u);
  ceq* const integral = child_at(editor->root(), 1);
  editor->caret_box = child_at(integral, 0);
  ASSERT_TRUE(editor->change_integral_height());
  // The node is rewritten in place, so this pointer stays good through the undo. \I(1,2) has
  // subtype 1 and variant 2; as a stretchy sign it has subtype 2 and code 2, and undo must restore
  // kind, subtype and variant together.
  const ceq* const sign = child_at(integral, 1);
  EXPECT_EQ(sign->kind, kind_stretchy);
  EXPECT_EQ(sign->subtype, 2u);
  EXPECT_EQ(sign->code, 2u);
  ASSERT_TRUE(editor->undo());
  EXPECT_EQ(sign->kind, kind_integral);
  EXPECT_EQ(sign->subtype, 1u);
  EXPECT_EQ(ceq_info_as<cinfo_largeop>(sign)->variant, 2);
}

TEST(StyleSheet, NewTablesAndUndoRedoExchangeThem) {
  const installed_doubles doubles;
  auto editor = editor_with_content(R"(\B{\C(x)\T(16,0){\B{\C(i)}}})");
  ASSERT_NE(editor, nullptr);
  const ceqn_settings_tables before = settings_tables_of(*editor);
  // The edits go into a second copy, so the first one still holds the old tables to compare with
  // after the undo.
  ceqn_settings_tables tables = before;
  tables.sizes[1] = cunit(cunit::percent, 80.0f);
  tables.styles[2] = ceqn_style{mystring("Arial"), 0};
  ASSERT_TRUE(editor->define_style_sheet(tables));
  EXPECT_EQ(editor->size_entry(1).value(), 80.0f);
  EXPECT_EQ(editor->style(2), (ceqn_style{mystring("Arial"), 0}));
  // One size and one style were changed by a single command, so a single undo must put both back.
  ASSERT_TRUE(editor->undo());
  EXPECT_EQ(editor->size_entry(1).value(), before.sizes[1].value());
  EXPECT_EQ(editor->style(2), before.styles[2]);
  ASSERT_TRUE(editor->redo());
  EXPECT_EQ(editor->style(2).font_name.view(), "Arial");
}

}  // namespace
