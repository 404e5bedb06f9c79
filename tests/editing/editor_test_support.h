#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/mybufferinputstream.h"
#include "core/myrect.h"
#include "editing/ceqn_editor.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_check.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_import_mgr.h"

// An editor holding the content of a document (the part inside "\CONTENT{...}") under the given
// settings lines, laid out, with the caret at the start of its root; null when the content does
// not read.
inline std::unique_ptr<ceqn_editor> editor_with_content(std::string_view content,
                                                        std::string_view settings = "\\BKCLR(0)\r") {
  const std::string text = "\\INFORMATION\r{\r\\CREATOR(Test)\r\\VERSION(5, 7, 0)\r}\r\\SETTING\r{\r" +
                           std::string(settings) + "}\r\\CONTENT\r{\r" + std::string(content) + "\r}\r";
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  ceq_ptr owned_root = reader.import_document(&stream, 0);
  ceq* const root = owned_root.get();
  if (root == nullptr) return nullptr;
  EXPECT_EQ(ceq_check(root), "");
  auto editor = std::make_unique<ceqn_editor>();
  editor->set_root(std::move(owned_root));
  editor->relayout(root);
  editor->set_caret(root, nullptr);
  return editor;
}

// What the layout gave each node, in document order.
struct node_layout {
  myrect box;
  myrect extent;
  std::int32_t baseline;
  bool operator==(const node_layout&) const = default;
};

inline void collect_layout(const ceq* node, std::vector<node_layout>& out) {
  out.push_back({node->box, node->extent, node->baseline});
  for (const ceq* c = node->child; c != nullptr; c = c->next) collect_layout(c, out);
}

// The incremental layout the commands left equals a full layout of the same tree.
inline void expect_incremental_layout_is_full(ceqn_editor& editor) {
  std::vector<node_layout> incremental;
  collect_layout(editor.root(), incremental);
  editor.relayout(editor.root());
  std::vector<node_layout> full;
  collect_layout(editor.root(), full);
  ASSERT_EQ(incremental.size(), full.size());
  for (std::size_t i = 0; i < full.size(); ++i) {
    EXPECT_EQ(incremental[i], full[i]) << "node " << i;
  }
}

// The content of a multi-line box of `count` copies of a line, lined up by an alignment code.
inline std::string multi_line_box(int code, int count, std::string_view line) {
  std::string content = "\\M(" + std::to_string(code) + ",0){";
  for (int i = 0; i < count; ++i) content += line;
  return content + "}";
}

// Alignment codes and lines for the long boxes that show what an edit in one line lays out.
struct long_box_case {
  const char* name;
  int code;
  const char* line;
};
inline constexpr long_box_case long_box_cases[] = {
    {"aligned at marks", 0, R"(\B{\C(y)\T(59){\B{\C(2)}}&\S(187)\C(ab)})"},
    {"left without marks", 0, R"(\B{\C(abc)\S(378)\C(d)})"},
    {"centred", 1, R"(\B{\C(abc)&\C(d)})"},
    {"flush right", 2, R"(\B{\C(abc)\S(378)\C(d)})"},
};
