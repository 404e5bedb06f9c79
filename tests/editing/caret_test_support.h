#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editing/ceqn_editor.h"
#include "editing/editor_test_support.h"
#include "model/tree/ceq.h"

// Where a node stands in the tree: "/" for the root, "/2/0" for child 0 of child 2 of the root.
inline std::string node_path(const ceq* node) {
  if (node == nullptr) return "none";
  std::vector<int> steps;
  for (; node->parent != nullptr; node = node->parent) {
    int index = 0;
    for (const ceq* n = node->prev; n != nullptr; n = n->prev) ++index;
    steps.push_back(index);
  }
  if (steps.empty()) return "/";
  std::string path;
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) path += "/" + std::to_string(*it);
  return path;
}

// A position as "BOX @K": the caret box's path and the number of its children left of the
// caret; a selected template part or accent as "BOX part PATH".
inline std::string describe_position(const ceq* box, const ceq* node) {
  if (box == nullptr) return "no box";
  if (node != nullptr && node->parent != box) return node_path(box) + " part " + node_path(node);
  int index = 0;
  if (node != nullptr) {
    for (const ceq* n = node; n != nullptr; n = n->prev) ++index;
  }
  return node_path(box) + " @" + std::to_string(index);
}

inline std::string describe_caret(const ceqn_editor& editor) {
  return describe_position(editor.caret_box, editor.caret_node);
}

// The selection as "ANCHOR .. END", or "none".
inline std::string describe_selection(const ceqn_editor& editor) {
  if (editor.has_selection == 0) return "none";
  return describe_position(editor.sel_anchor_box, editor.sel_anchor_node) + " .. " +
         describe_position(editor.sel_end_box, editor.sel_end_node);
}

// The node at a path ("/" the root).
inline ceq* node_at(const ceqn_editor& editor, std::string_view path) {
  ceq* node = editor.root();
  std::size_t i = 1;
  while (node != nullptr && i < path.size()) {
    const std::size_t slash = path.find('/', i);
    const int index = std::stoi(std::string(path.substr(i, slash - i)));
    node = node->child;
    for (int k = 0; node != nullptr && k < index; ++k) node = node->next;
    i = slash == std::string_view::npos ? path.size() : slash + 1;
  }
  return node;
}

// The caret put into a box at a child count (0 the start).
inline void place_caret(ceqn_editor& editor, std::string_view box_path, int index) {
  ceq* const box = node_at(editor, box_path);
  ceq* node = nullptr;
  for (int k = 0; k < index; ++k) node = node == nullptr ? box->child : node->next;
  editor.set_caret(box, node);
}
