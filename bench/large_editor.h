#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/mybufferinputstream.h"
#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_import_mgr.h"

// An editor on the laid-out document whose content is the text.
inline std::unique_ptr<ceqn_editor> editor_on(const std::string& content) {
  std::string text =
      "\\INFORMATION\r{\r\\CREATOR(Bench)\r\\VERSION(5, 7, 0)\r}\r\\SETTING\r{\r\\BKCLR(0)\r}\r"
      "\\CONTENT\r{\r" +
      content + "\r}\r";
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  auto editor = std::make_unique<ceqn_editor>();
  editor->set_root(reader.import_document(&stream, 0));
  editor->relayout(editor->root());
  return editor;
}

// An editor on a laid-out equation of about 1,000 nodes with the caret after a character in the
// middle of its root row.
inline std::unique_ptr<ceqn_editor> large_editor() {
  // Seven nodes: two characters, a script template holding a two-character row, and a space.
  constexpr const char* unit = "\\C(a)\\C(+)\\T(59){\\B{\\C(x)\\C(2)}}\\SP(5)";
  constexpr int units = 143;  // with the root: 1,002 nodes
  std::string content = "\\B{";
  for (int i = 0; i < units; ++i) content += unit;
  auto editor = editor_on(content + "}");
  ceq* middle = editor->root()->child;
  for (int i = 0; i < units * 2; ++i) middle = middle->next;
  while (middle->kind != kind_char) middle = middle->next;
  editor->set_caret(editor->root(), middle);
  return editor;
}

// An editor on a multi-line box of 200 lines aligned at their marks, about 2,200 nodes, with the
// caret at the end of the middle line.
inline std::unique_ptr<ceqn_editor> long_lines_editor() {
  // Eleven nodes: a script template on a character, the mark, and a sum after it.
  constexpr const char* line = "\\B{\\C(y)\\T(59){\\B{\\C(2)}}&\\C(=)\\C(a)\\C(+)\\C(b)\\C(c)}";
  constexpr int lines = 200;
  std::string content = "\\M(0,0){";
  for (int i = 0; i < lines; ++i) content += line;
  auto editor = editor_on(content + "}");
  ceq* middle = editor->root()->child;
  for (int i = 0; i < lines / 2; ++i) middle = middle->next;
  ceq* last = middle->child;
  while (last->next != nullptr) last = last->next;
  editor->set_caret(middle, last);
  return editor;
}
