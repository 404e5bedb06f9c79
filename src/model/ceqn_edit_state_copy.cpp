/*
 * Builds deep copies of equation nodes. For each node copy_node_fields copies the plain fields and
 * asks record_for_copy for an info record of the type that the node's kind calls for. clone_node
 * then adds what hangs on the node outside those fields: accents, phantom content, matrix rule
 * lines and, by recursion, the children. Allocation failure shows as null or false and travels up
 * through the recursion, so a caller gets a whole copy or none.
 */
#include <memory>
#include <new>

#include "model/ceq.h"
#include "model/ceq_accent.h"
#include "model/ceq_free.h"
#include "model/ceq_link.h"
#include "model/ceqn_edit_state.h"

namespace {

// Templates that always carry a cinfo_align, also when copied from one that lost it.
bool always_has_align(std::uint32_t id) {
  return id <= 2 || id == 5 || id == 11 || id == 12 || (id >= 15 && id <= 20) || (id >= 30 && id <= 39) ||
         id == 61 || id == 62;
}

// A source without a record of type T passes null to copy_from, which then changes nothing, so the
// copy gets a record with its default values. A null result means that memory ran out.
template <class T>
std::unique_ptr<ceq_info> copied_record(const ceq* source) {
  std::unique_ptr<T> record(new (std::nothrow) T);
  if (record) record->copy_from(ceq_info_as<T>(source));
  return record;
}

// A matrix record with the same shape and rule spans; the rule nodes are copied by clone_node.
std::unique_ptr<ceq_info> copied_matrix_record(const ceq* source) {
  std::unique_ptr<cinfo_matrix> record(new (std::nothrow) cinfo_matrix);
  if (!record) return nullptr;
  if (const auto* const from = ceq_info_as<cinfo_matrix>(source)) {
    *record = *from;
    // The assignment has just copied the source's node pointers. They are cleared so that the two
    // matrices don't share rule nodes; clone_node fills them with nodes of the copy's own.
    for (cinfo_matrix_rule& rule : record->hlines) rule.node = nullptr;
    for (cinfo_matrix_rule& rule : record->vlines) rule.node = nullptr;
  }
  return record;
}

std::unique_ptr<ceq_info> copied_boxstyle_record(const ceq* source) {
  const auto* const from = ceq_info_as<cinfo_boxstyle>(source);
  return std::unique_ptr<ceq_info>(new (std::nothrow) cinfo_boxstyle(from != nullptr ? from->style : 0));
}

// The record a copy of the node gets; null with `needed` false when the copy has none.
std::unique_ptr<ceq_info> record_for_copy(const ceq* source, bool& needed) {
  // Separates two meanings of a null result: with needed true the allocation failed, with needed
  // false the node has no record.
  needed = true;
  switch (source->kind) {
    case kind_box:
      return copied_record<cinfo_box>(source);
    case kind_multibox:
    case kind_rowbox:
      return copied_record<cinfo_multibox>(source);
    case kind_template:
      if (source->subtype == template_matrix) return copied_matrix_record(source);
      // A template of subtype 15 gets an align record even if the source has none, while one of
      // subtype 6 gets it just when the source has one.
      needed = always_has_align(source->subtype) || ceq_info_as<cinfo_align>(source) != nullptr;
      return needed ? copied_record<cinfo_align>(source) : nullptr;
    case kind_char: {
      std::unique_ptr<cinfo_char> record(new (std::nothrow) cinfo_char);
      const auto* const from = ceq_info_as<cinfo_char>(source);
      // The accent links are left out here, since they point at the source's accents; clone_node
      // attaches copies instead.
      if (record && from != nullptr) record->function_index = from->function_index;
      return record;
    }
    case kind_accent:
      return copied_record<cinfo_accent>(source);
    case kind_stretchy:
      // The copy keeps whatever record the symbol has: a size routine may rely on it.
      if (ceq_info_as<cinfo_boxstyle>(source) != nullptr) return copied_boxstyle_record(source);
      needed = ceq_info_as<cinfo_stretch>(source) != nullptr;
      return needed ? copied_record<cinfo_stretch>(source) : nullptr;
    case kind_largeop:
    case kind_integral:
      return copied_record<cinfo_largeop>(source);
    case kind_vphantom:
    case kind_hphantom:
      // The record starts without content, which clone_node adds as a deep copy.
      return std::unique_ptr<ceq_info>(new (std::nothrow) cinfo_phantom);
    default:
      needed = false;
      return nullptr;
  }
}


}  // namespace

bool ceqn_edit_state::copy_node_fields(const ceq* source, ceq* target) const {
  if (source == nullptr || target == nullptr) return false;
  bool needed = false;
  // The record is made before the target is touched, so a failed allocation leaves the target as
  // it was.
  std::unique_ptr<ceq_info> record = record_for_copy(source, needed);
  if (needed && !record) return false;
  target->kind = source->kind;
  target->subtype = source->subtype;
  target->style = source->style;
  target->level = source->size_index();
  target->value = source->value;
  target->color = source->color;
  target->back_color = source->back_color;
  target->code = source->code;
  target->box = source->box;
  target->drawn_box = source->drawn_box;
  target->extent = source->extent;
  target->nudge = source->nudge;
  target->drawn_nudge = source->drawn_nudge;
  target->baseline = source->baseline;
  target->flags = source->flags;
  target->amount = source->amount;
  target->text = source->text;
  target->info = std::move(record);
  return true;
}

// The result has no parent or siblings of its own yet; linking it is up to the caller, as the
// recursive calls below do for accents, content, rules and children.
ceq_ptr ceqn_edit_state::clone_node(const ceq* node) const {
  if (node == nullptr) return nullptr;
  ceq_ptr copy(ceq::create(node->kind, node->subtype, node->code));
  if (!copy || !copy_node_fields(node, copy.get())) return nullptr;

  if (node->kind == kind_char) {
    const auto* const info = ceq_info_as<cinfo_char>(node);
    // Follows the links from first_attached on, so the accents are attached to the copy in the
    // same order.
    for (const ceq* a = info != nullptr ? info->first_attached : nullptr; a != nullptr; a = a->next_accent) {
      ceq_ptr accent = clone_node(a);
      if (accent == nullptr) return nullptr;
      ceq_attach_accent_at(copy.get(), accent.release());
    }
  }
  if (node->kind == kind_vphantom || node->kind == kind_hphantom) {
    const auto* const info = ceq_info_as<cinfo_phantom>(node);
    if (info != nullptr && info->content != nullptr) {
      ceq_ptr content = clone_node(info->content);
      if (content == nullptr) return nullptr;
      // Phantom content is held by the record and not by the child list, so its parent is set by
      // hand.
      content->parent = copy.get();
      ceq_info_as<cinfo_phantom>(copy.get())->content = content.release();
    }
  }
  if (node->kind == kind_template && node->subtype == template_matrix) {
    const auto* const from = ceq_info_as<cinfo_matrix>(node);
    // This can't be null: copy_node_fields fails unless a matrix record was made for the copy.
    auto* const to = ceq_info_as<cinfo_matrix>(copy.get());
    for (int i = 0; from != nullptr && i < cinfo_matrix::rule_count; ++i) {
      for (const bool horizontal : {true, false}) {
        const cinfo_matrix_rule& rule = horizontal ? from->hlines[i] : from->vlines[i];
        if (rule.node == nullptr) continue;
        ceq_ptr line = clone_node(rule.node);
        if (line == nullptr) return nullptr;
        line->parent = copy.get();
        (horizontal ? to->hlines[i] : to->vlines[i]).node = line.release();
      }
    }
  }
  ceq* last = nullptr;
  for (const ceq* c = node->child; c != nullptr; c = c->next) {
    ceq_ptr child = clone_node(c);
    if (child == nullptr) return nullptr;
    // The raw pointer is taken before the move empties child, because the next round needs it as
    // the node to insert after.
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
