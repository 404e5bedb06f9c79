/*
 * Copies the records that nodes carry and keeps a matrix's table of ruled lines. Most clones go
 * through copied, which builds a default record and lets copy_from fill it, so a field copy_from
 * leaves out starts at its default. The matrix takes over each line handed to it and lends out
 * plain pointers, which last until the entry is replaced or the record goes.
 */
#include "model/tree/cinfo.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

namespace {

// Both ends are checked because the index is signed: 0 to 31 pass.
bool valid_rule_index(int i) { return i >= 0 && i < cinfo_matrix::rule_count; }

// A new record of the type with the values copy_from takes.
template <class T>
std::unique_ptr<ceq_info> copied(const T& from) {
  auto record = std::make_unique<T>();
  record->copy_from(&from);
  return record;
}

}  // namespace

std::unique_ptr<ceq_info> cinfo_accent::clone() const { return copied(*this); }

void cinfo_accent::copy_from(const cinfo_accent* other) {
  if (other == nullptr) return;
  type = other->type;
}

std::unique_ptr<ceq_info> cinfo_align::clone() const { return copied(*this); }

void cinfo_align::copy_from(const cinfo_align* other) {
  if (other == nullptr) return;
  first = other->first;
  second = other->second;
  third = other->third;
}

std::unique_ptr<ceq_info> cinfo_box::clone() const { return copied(*this); }

void cinfo_box::copy_from(const cinfo_box* other) {
  if (other == nullptr) return;
  // The pointer leads into the other row's children, so it must not be carried over; null has the
  // whole row laid out.
  first_changed = nullptr;
  line_space_1 = other->line_space_1;
  line_space_2 = other->line_space_2;
  align_marks = other->align_marks;
  aligned = other->aligned;
}

std::unique_ptr<ceq_info> cinfo_boxstyle::clone() const { return std::make_unique<cinfo_boxstyle>(style); }

// The accents are copied with the char's node.
std::unique_ptr<ceq_info> cinfo_char::clone() const {
  auto record = std::make_unique<cinfo_char>();
  record->function_index = function_index;
  return record;
}

std::unique_ptr<ceq_info> cinfo_largeop::clone() const { return copied(*this); }

void cinfo_largeop::copy_from(const cinfo_largeop* other) {
  if (other == nullptr) return;
  code = other->code;
  variant = other->variant;
}

// The shape and the rule spans; the rule lines are copied with the matrix's node.
std::unique_ptr<ceq_info> cinfo_matrix::clone() const {
  auto record = std::make_unique<cinfo_matrix>();
  record->rows = rows;
  record->columns = columns;
  record->row_align = row_align;
  record->column_align = column_align;
  record->same_width = same_width;
  record->second_flag = second_flag;
  for (int i = 0; i < rule_count; ++i) {
    for (const bool horizontal : {true, false}) {
      const cinfo_matrix_rule& from = (horizontal ? hlines : vlines)[i];
      cinfo_matrix_rule& to = (horizontal ? record->hlines : record->vlines)[i];
      // The null node makes for_each_run pass over the entry until a line is put in, while span
      // and style are already there.
      to = {from.first, from.last, nullptr, from.style, {}};
      to.more.resize(from.more.size());
      // The further runs keep their order, so run k of the copy matches run k of the original.
      for (std::size_t k = 0; k < from.more.size(); ++k) to.more[k] = {from.more[k].first, from.more[k].last, nullptr};
    }
  }
  return record;
}

const cinfo_matrix_rule& cinfo_matrix::get_hline(int i) const {
  // A static entry lets the getter return a reference for a bad index too; it outlives the call
  // and is shared by every such answer.
  static const cinfo_matrix_rule empty;
  return valid_rule_index(i) ? hlines[i] : empty;
}

const cinfo_matrix_rule& cinfo_matrix::get_vline(int i) const {
  static const cinfo_matrix_rule empty;
  return valid_rule_index(i) ? vlines[i] : empty;
}

void cinfo_matrix::set_hline(int i, std::int32_t first, std::int32_t last, ceq_ptr node) {
  if (!valid_rule_index(i)) return;
  // Replaces the entry as a whole: its style goes back to 0 and its further runs are dropped,
  // whereas add_run keeps the style.
  hlines[i] = {first, last, std::move(node), 0, {}};
}

void cinfo_matrix::set_vline(int i, std::int32_t first, std::int32_t last, ceq_ptr node) {
  if (!valid_rule_index(i)) return;
  vlines[i] = {first, last, std::move(node), 0, {}};
}

bool cinfo_matrix::add_run(bool horizontal, int i, std::int32_t first, std::int32_t last, ceq_ptr node) {
  if (!valid_rule_index(i)) return false;
  cinfo_matrix_rule& rule = (horizontal ? hlines : vlines)[i];
  // An entry without a line counts as empty whatever span it holds, as after clone; filling it
  // also clears its further runs.
  if (rule.node == nullptr) {
    rule = {first, last, std::move(node), rule.style, {}};
    return true;
  }
  // A row or column has at most one run per cell, 32.
  if (rule.more.size() + 1 >= static_cast<std::size_t>(rule_count)) return false;
  // The first run lives in the entry itself, hence the added 1 in the test above: with 31 further
  // runs the entry holds 32 and the next is refused.
  rule.more.push_back({first, last, std::move(node)});
  return true;
}

// Answers the line of the first run, or null for a bad index or an entry without a line.
ceq* cinfo_matrix::hline_node(int i) const { return get_hline(i).node.get(); }

ceq* cinfo_matrix::vline_node(int i) const { return get_vline(i).node.get(); }

std::unique_ptr<ceq_info> cinfo_multibox::clone() const { return copied(*this); }

void cinfo_multibox::copy_from(const cinfo_multibox* other) {
  if (other == nullptr) return;
  first = other->first;
  second = other->second;
  line_aligns = other->line_aligns;
}

void cinfo_multibox::note_moved(std::size_t from, std::size_t to) {
  if (from >= to) return;
  // An empty range is replaced, not merged, or its 0 would pull the start down to the first line.
  // Otherwise one range covers both and the gap between: [2, 4) and [7, 9) become [2, 9).
  if (moved_from < moved_to) {
    from = std::min(from, moved_from);
    to = std::max(to, moved_to);
  }
  moved_from = from;
  moved_to = to;
}

// The content is copied with the phantom's node.
std::unique_ptr<ceq_info> cinfo_phantom::clone() const { return std::make_unique<cinfo_phantom>(); }

std::unique_ptr<ceq_info> cinfo_stretch::clone() const { return copied(*this); }

void cinfo_stretch::copy_from(const cinfo_stretch* other) {
  if (other == nullptr) return;
  flag = other->flag;
  value = other->value;
}
