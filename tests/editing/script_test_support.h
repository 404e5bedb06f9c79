#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editing/edit_script.h"
#include "editing/insert_test_support.h"
#include "model/tree/ceq_check.h"
#include "model/tree/ceq_search.h"

// Runs an edit script that must parse; the own text of the equation afterwards. `notes` gets
// what the script noted.
inline std::string run_script(ceqn_editor& editor, const std::string& script, std::string* notes = nullptr) {
  std::istringstream in(script);
  std::ostringstream out;
  const edit_script_result result = run_edit_script(editor, in, out);
  EXPECT_TRUE(result.ok) << result.message;
  if (notes != nullptr) *notes = out.str();
  EXPECT_EQ(ceq_check(editor.root()), "");
  return own_text(editor);
}

// Caret places the cases start from.
inline void at_end_of_root(ceqn_editor& e) { e.set_caret(e.root(), ceq_last_sibling(e.root()->child)); }
inline void at_end_of_line(ceqn_editor& e, int line) {
  ceq* const box = child_at(e.root(), line);
  e.set_caret(box, ceq_last_sibling(box->child));
}

// An edit script run on an equation with the caret placed first, and the own text it must give.
struct script_case {
  const char* name;
  const char* content;
  std::function<void(ceqn_editor&)> place;
  const char* script;
  std::string expected;
};

inline void expect_script_cases(const std::vector<script_case>& cases) {
  for (const script_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ceqn_editor> editor = editor_with_content(c.content);
    ASSERT_NE(editor, nullptr);
    c.place(*editor);
    EXPECT_EQ(run_script(*editor, c.script), c.expected);
  }
}
