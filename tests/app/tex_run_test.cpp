/*
 * Types each TeX fragment into a new editor through a one-line edit script, asks for the run
 * before the caret to be selected, and compares the selected characters with the expected text. A
 * null expectation means that the call must return false and leave no selection.
 */
#include "app/commands/tex_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "editing/ceqn_editor.h"
#include "editing/edit_script.h"
#include "model/tree/ceq.h"
#include "platform/platform_doubles.h"

namespace {

// The characters of the selection, in order.
std::string selected_text(const ceqn_editor& editor) {
  std::string text;
  if (editor.has_selection == 0) return text;
  // With no anchor node, the selection starts at the first child of the anchor box. Otherwise the
  // anchor node lies just before the selection, so reading starts at its successor.
  ceq* node = editor.sel_anchor_node != nullptr ? editor.sel_anchor_node->next : editor.sel_anchor_box->child;
  for (; node != nullptr; node = node->next) {
    text += node->kind == kind_space ? ' ' : static_cast<char>(node->code);
    // The end node belongs to the selection, so its character is added before the loop stops.
    if (node == editor.sel_end_node) break;
  }
  return text;
}

TEST(TexRun, SelectsFromTheFurthestStartToTheCaret) {
  struct tex_case {
    const char* typed;
    const char* selected;  // null: nothing is selected
  };
  const tex_case cases[] = {
      {"ab\\frac12", "\\frac12"},
      {"q $x$ r", "$x$ r"},
      {"x^2", "x^2"},
      {"^2", "^2"},
      {"a_{i} b", "a_{i} b"},
      {"plain words", nullptr},
      {"", nullptr},
  };
  const installed_doubles doubles;
  for (const tex_case& c : cases) {
    ceqn_editor editor;
    std::istringstream script(std::string("type ") + c.typed + "\n");
    std::ostringstream notes;
    ASSERT_TRUE(run_edit_script(editor, script, notes).ok) << c.typed;
    const bool found = select_tex_run_before_caret(editor);
    EXPECT_EQ(found, c.selected != nullptr) << c.typed;
    if (c.selected != nullptr) {
      EXPECT_EQ(selected_text(editor), c.selected) << c.typed;
    } else {
      EXPECT_EQ(editor.has_selection, 0) << c.typed;
    }
  }
}

}  // namespace
