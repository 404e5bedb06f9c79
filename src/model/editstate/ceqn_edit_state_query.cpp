#include <functional>

#include "model/tree/ceq.h"
#include "model/tree/ceq_search.h"
#include "model/editstate/ceqn_edit_state.h"
#include "model/editstate/ceqn_selection_copy.h"

namespace {

bool is_template_part(const ceq* node) {
  return node != nullptr && node->parent != nullptr &&
         (node->parent->kind == kind_template || node->parent->kind == kind_char);
}

// Calls `visit` on each selected element in document order until it answers false.
void for_each_selected(const ceqn_edit_state& editor, const std::function<bool(const ceq*)>& visit) {
  const auto visit_run = [&](const ceq* first, const ceq* last) {
    for (const ceq* n = first; n != nullptr; n = n->next) {
      if (!visit(n)) return false;
      if (n == last) break;
    }
    return true;
  };
  if (editor.sel_anchor_box != nullptr && editor.sel_anchor_box->kind == kind_multibox) {
    for (const ceq* line = editor.sel_anchor_box->child; line != nullptr; line = line->next) {
      if (!visit_run(line->child, nullptr)) return;
    }
    return;
  }
  ceqn_node_range range;
  if (!editor.selection_range(range)) return;
  if (range.start_box == range.end_box) {
    if (range.start_node == nullptr && range.end_node == nullptr) {
      visit_run(range.start_box->child, nullptr);
    } else if (range.start_node != range.end_node) {
      visit_run(range.start_node != nullptr ? range.start_node->next : range.start_box->child, range.end_node);
    }
    return;
  }
  if (!visit_run(range.start_node != nullptr ? range.start_node->next : range.start_box->child, nullptr)) return;
  for (const ceq* line = range.start_box->next; line != nullptr && line != range.end_box; line = line->next) {
    if (!visit_run(line->child, nullptr)) return;
  }
  if (range.end_node != nullptr) visit_run(range.end_box->child, range.end_node);
}

// The one value the counted elements share; a template part selected whole answers its own.
template <class T>
bool uniform_value(const ceqn_edit_state& editor, bool text_only, const std::function<T(const ceq*)>& value_of,
                   T& out) {
  if (editor.has_selection == 0) return false;
  if (is_template_part(editor.sel_end_node)) {
    out = value_of(editor.sel_end_node);
    return true;
  }
  bool found = false;
  bool uniform = true;
  for_each_selected(editor, [&](const ceq* n) {
    if (text_only && !is_text_element(n)) {
      uniform = false;
      return false;
    }
    T value = value_of(n);
    if (found && !(value == out)) {
      uniform = false;
      return false;
    }
    out = value;
    found = true;
    return true;
  });
  return found && uniform;
}

// The horizontal (or vertical) alignment of a multi-line box or matrix; false for other nodes.
bool alignment_of(const ceq* node, bool vertical, std::int32_t& value) {
  if (node->kind == kind_multibox) {
    const auto* const info = ceq_info_as<cinfo_multibox>(node);
    if (info == nullptr) return false;
    value = vertical ? info->second : info->first;
    return true;
  }
  if (node->kind == kind_template && node->subtype == template_matrix) {
    const auto* const info = ceq_info_as<cinfo_matrix>(node);
    if (info == nullptr) return false;
    value = vertical ? info->row_align : info->column_align;
    return true;
  }
  return false;
}

// Every multi-line box and matrix in the subtree, depth first, must agree with `out`.
bool agree_inside(const ceq* node, bool vertical, bool& found, std::int32_t& out) {
  std::int32_t value = 0;
  if (alignment_of(node, vertical, value)) {
    if (found && value != out) return false;
    out = value;
    found = true;
  }
  for (const ceq* c = node->child; c != nullptr; c = c->next) {
    if (!agree_inside(c, vertical, found, out)) return false;
  }
  return true;
}

bool selection_alignment(const ceqn_edit_state& editor, bool vertical, bool& found, std::int32_t& value) {
  found = false;
  if (editor.has_selection == 0 || is_template_part(editor.sel_end_node)) return false;
  bool agree = true;
  for_each_selected(editor, [&](const ceq* n) {
    agree = agree_inside(n, vertical, found, value);
    return agree;
  });
  return found && agree;
}

bool caret_alignment(const ceqn_edit_state& editor, bool vertical, std::int32_t& value) {
  if (editor.has_selection != 0) return false;
  for (const ceq* n = editor.caret_box; n != nullptr; n = n->parent) {
    if (alignment_of(n, vertical, value)) return true;
  }
  return false;
}

}  // namespace

bool is_text_element(const ceq* node) {
  return node != nullptr && node->kind >= kind_char && node->kind <= kind_integral;
}

bool ceqn_edit_state::selection_font_name(mystring& name) const {
  return uniform_value<mystring>(*this, true, [this](const ceq* n) {
    mystring face;
    node_font_name(n, face);
    return face;
  }, name);
}

bool ceqn_edit_state::selection_point_size(float& size) const {
  return uniform_value<float>(*this, true, [this](const ceq* n) { return static_cast<float>(node_point_size(n)); },
                              size);
}

bool ceqn_edit_state::selection_face(std::int32_t& bits) const {
  return uniform_value<std::int32_t>(*this, true, [this](const ceq* n) { return node_font_style(n); }, bits);
}

bool ceqn_edit_state::selection_style(std::int32_t& style) const {
  return uniform_value<std::int32_t>(*this, true, [](const ceq* n) { return static_cast<std::int32_t>(n->style); },
                                     style);
}

bool ceqn_edit_state::selection_size_level(std::int32_t& level) const {
  return uniform_value<std::int32_t>(
      *this, false, [](const ceq* n) { return static_cast<std::int32_t>(n->size_index()); }, level);
}

bool ceqn_edit_state::selection_color(std::int32_t& color) const {
  return uniform_value<std::int32_t>(*this, false, [](const ceq* n) { return static_cast<std::int32_t>(n->color()); },
                                     color);
}

bool ceqn_edit_state::selection_align(bool& found, std::int32_t& value) const {
  return selection_alignment(*this, false, found, value);
}

bool ceqn_edit_state::selection_valign(bool& found, std::int32_t& value) const {
  return selection_alignment(*this, true, found, value);
}

bool ceqn_edit_state::caret_align(std::int32_t& value) const { return caret_alignment(*this, false, value); }

bool ceqn_edit_state::caret_valign(std::int32_t& value) const { return caret_alignment(*this, true, value); }

void ceqn_edit_state::update_selection() {
  ceq* const c = caret_box;
  if (c == nullptr) return;
  if (anchor_box == nullptr) anchor_box = c;
  ceq* const a = anchor_box;
  sel_end_box = c;
  sel_end_node = caret_node;
  const auto collapse = [this] {
    sel_anchor_box = nullptr;
    sel_anchor_node = nullptr;
    anchor_box = nullptr;
    anchor_node = nullptr;
    extending = 0;
    has_selection = 0;
  };
  if (a == c && c->child == nullptr) {
    collapse();
    return;
  }
  ceq* fixed_box = a;
  ceq* fixed_node = anchor_node;
  const bool lines_of_one_box = a != c && a->parent != nullptr && a->parent == c->parent &&
                                a->parent->kind == kind_multibox;
  if (!lines_of_one_box) {
    // Raise the anchor to the level of the caret's box (or of its multi-line box's lines).
    ceq* x = anchor_node != nullptr ? anchor_node : a->child != nullptr ? a->child : a->parent;
    const ceq* const lines = c->parent != nullptr && c->parent->kind == kind_multibox ? c->parent : nullptr;
    const auto reached = [&](const ceq* n) {
      return lines != nullptr ? n->parent->parent == lines : n->parent == c;
    };
    while (x != nullptr && x->parent != nullptr && !reached(x)) x = x->parent;
    if (x == nullptr || x->parent == nullptr) {
      collapse();
      return;
    }
    fixed_box = x->parent;
    fixed_node = x->parent == a && anchor_node == nullptr ? nullptr : x;
  }
  if (fixed_box == c && fixed_node == caret_node) {
    collapse();
    return;
  }
  sel_anchor_box = fixed_box;
  sel_anchor_node = fixed_node;
  has_selection = 1;
}
