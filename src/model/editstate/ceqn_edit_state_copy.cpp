#include <memory>
#include <utility>

#include "model/tree/ceq.h"
#include "model/tree/ceq_accent.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/editstate/ceqn_edit_state.h"

namespace {

// Templates that always carry a cinfo_align, also when copied from one that lost it.
bool always_has_align(std::uint32_t id) {
  return id <= template_right || id == template_mid || id == template_sqrt || id == template_root_of ||
         (id >= template_subscript_superscript && id <= template_lsuperscript) ||
         (id >= template_int_box && id <= template_op_under_over_box) || id == template_rsqrt ||
         id == template_rroot_of;
}

// The record a copy of the node gets; null with `needed` false when the copy has none.
std::unique_ptr<ceq_info> record_for_copy(const ceq* source, bool& needed) {
  if (source->info() != nullptr) {
    needed = true;
    return source->info()->clone();
  }
  needed = source->kind == kind_template && always_has_align(source->subtype);
  return needed ? std::make_unique<cinfo_align>() : nullptr;
}

}  // namespace

bool ceqn_edit_state::copy_node_fields(const ceq* source, ceq* target) const {
  if (source == nullptr || target == nullptr) return false;
  bool needed = false;
  std::unique_ptr<ceq_info> record = record_for_copy(source, needed);
  if (needed && !record) return false;
  target->kind = source->kind;
  target->subtype = source->subtype;
  target->style = source->style;
  target->level = source->size_index();
  target->set_value(source->value());
  target->set_color(source->color());
  target->set_back_color(source->back_color());
  target->code = source->code;
  target->box = source->box;
  if (source->has_drawn_record() || target->has_drawn_record()) {
    const ceq_drawn& painted = source->drawn();
    ceq_drawn& copy = target->record_drawn();
    copy.box = painted.box;
    copy.ink = painted.ink;
    copy.ink_shared = painted.ink_shared;
    copy.nudge = painted.nudge;
  }
  target->extent = source->extent;
  target->set_nudge(source->nudge());
  target->baseline = source->baseline;
  target->flags = (source->flags & ~flag_visited) | (target->flags & flag_visited);
  target->set_amount(source->amount());
  target->share_text(*source);
  target->set_info(std::move(record));
  return true;
}

ceq_ptr ceqn_edit_state::clone_node(const ceq* node) const {
  if (node == nullptr) return nullptr;
  ceq_ptr copy(ceq::create(node->kind, node->subtype, node->code));
  if (!copy_node_fields(node, copy.get())) return nullptr;

  if (node->kind == kind_char) {
    const auto* const info = ceq_info_as<cinfo_char>(node);
    for (const ceq* a = info != nullptr ? info->first_attached : nullptr; a != nullptr; a = a->next_accent()) {
      ceq_ptr accent = clone_node(a);
      if (accent == nullptr) return nullptr;
      ceq_attach_accent_at(copy.get(), std::move(accent));
    }
  }
  if (node->kind == kind_vphantom || node->kind == kind_hphantom) {
    const auto* const info = ceq_info_as<cinfo_phantom>(node);
    if (info != nullptr && info->content != nullptr) {
      ceq_ptr content = clone_node(info->content.get());
      if (content == nullptr) return nullptr;
      content->parent = copy.get();
      ceq_info_as<cinfo_phantom>(copy.get())->content = std::move(content);
    }
  }
  if (node->kind == kind_template && node->subtype == template_matrix) {
    const auto* const from = ceq_info_as<cinfo_matrix>(node);
    auto* const to = ceq_info_as<cinfo_matrix>(copy.get());
    const auto copied_line = [this, &copy](const ceq_ptr& line) -> ceq_ptr {
      if (line == nullptr) return nullptr;
      ceq_ptr made = clone_node(line.get());
      if (made != nullptr) made->parent = copy.get();
      return made;
    };
    for (int i = 0; from != nullptr && to != nullptr && i < cinfo_matrix::rule_count; ++i) {
      for (const bool horizontal : {true, false}) {
        const cinfo_matrix_rule& rule = horizontal ? from->hlines[i] : from->vlines[i];
        cinfo_matrix_rule& made = horizontal ? to->hlines[i] : to->vlines[i];
        made.node = copied_line(rule.node);
        if (rule.node != nullptr && made.node == nullptr) return nullptr;
        for (std::size_t k = 0; k < rule.more.size() && k < made.more.size(); ++k) {
          made.more[k].node = copied_line(rule.more[k].node);
          if (rule.more[k].node != nullptr && made.more[k].node == nullptr) return nullptr;
        }
      }
    }
  }
  ceq* last = nullptr;
  for (const ceq* c = node->child; c != nullptr; c = c->next) {
    ceq_ptr child = clone_node(c);
    if (child == nullptr) return nullptr;
    ceq* const added = child.get();
    if (last == nullptr) {
      ceq_set_children(copy.get(), std::move(child));
    } else {
      ceq_insert_after(last, std::move(child));
    }
    last = added;
  }
  return copy;
}
