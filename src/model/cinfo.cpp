/*
 * Implements the info records that nodes carry: type tests by name, copying of values, and bounded
 * access to matrix rules. A type test tries the record's own name, then "ceq_info", then the names
 * myobj knows. The copy_from methods accept null and then leave the record as it is, which lets a
 * node copy start from defaults when its source has no such record.
 */
#include "model/cinfo.h"

namespace {

bool valid_rule_index(int i) { return i >= 0 && i < cinfo_matrix::rule_count; }

}  // namespace

bool ceq_info::is_kind_of_record(std::string_view own_name, const char* name) const {
  // An empty own name marks the plain ceq_info, which has no further name to test.
  if (!own_name.empty() && is_named(name, own_name)) return true;
  if (is_named(name, "ceq_info")) return true;
  return myobj::is_kind_of(name);
}

bool ceq_info::is_kind_of(const char* name) const { return is_kind_of_record({}, name); }

// No two records count as equal here, not even a record and itself.
bool ceq_info::equals(const myobj*) const { return false; }

bool cinfo_accent::is_kind_of(const char* name) const {
  return is_kind_of_record("cinfo_accent", name);
}

void cinfo_accent::copy_from(const cinfo_accent* other) {
  if (other == nullptr) return;
  type = other->type;
}

bool cinfo_align::is_kind_of(const char* name) const {
  return is_kind_of_record("cinfo_align", name);
}

void cinfo_align::copy_from(const cinfo_align* other) {
  if (other == nullptr) return;
  first = other->first;
  second = other->second;
  third = other->third;
}

bool cinfo_box::is_kind_of(const char* name) const { return is_kind_of_record("cinfo_box", name); }

void cinfo_box::copy_from(const cinfo_box* other) {
  if (other == nullptr) return;
  // The pointer isn't carried over, so the copy doesn't refer to a node of the other box's
  // content.
  first_changed = nullptr;
  line_space_1 = other->line_space_1;
  line_space_2 = other->line_space_2;
}

bool cinfo_boxstyle::is_kind_of(const char* name) const {
  return is_kind_of_record("cinfo_boxstyle", name);
}

bool cinfo_char::is_kind_of(const char* name) const {
  return is_kind_of_record("cinfo_char", name);
}

bool cinfo_largeop::is_kind_of(const char* name) const {
  return is_kind_of_record("cinfo_largeop", name);
}

void cinfo_largeop::copy_from(const cinfo_largeop* other) {
  if (other == nullptr) return;
  code = other->code;
  variant = other->variant;
}

bool cinfo_matrix::is_kind_of(const char* name) const {
  return is_kind_of_record("cinfo_matrix", name);
}

cinfo_matrix_rule cinfo_matrix::get_hline(int i) const {
  // An index outside 0 to rule_count - 1 gives an empty rule, so hline_node needs no check of its
  // own; get_vline works the same way.
  return valid_rule_index(i) ? hlines[i] : cinfo_matrix_rule{};
}

cinfo_matrix_rule cinfo_matrix::get_vline(int i) const {
  return valid_rule_index(i) ? vlines[i] : cinfo_matrix_rule{};
}

// An index out of range is ignored, and the node is then not stored. Otherwise the entry is
// overwritten as a whole, without freeing the node it held or setting the new node's parent; both
// are up to the caller.
void cinfo_matrix::set_hline(int i, std::int32_t first, std::int32_t last, ceq* node) {
  if (!valid_rule_index(i)) return;
  hlines[i] = {first, last, node};
}

void cinfo_matrix::set_vline(int i, std::int32_t first, std::int32_t last, ceq* node) {
  if (!valid_rule_index(i)) return;
  vlines[i] = {first, last, node};
}

ceq* cinfo_matrix::hline_node(int i) const { return get_hline(i).node; }

ceq* cinfo_matrix::vline_node(int i) const { return get_vline(i).node; }

bool cinfo_multibox::is_kind_of(const char* name) const {
  return is_kind_of_record("cinfo_multibox", name);
}

void cinfo_multibox::copy_from(const cinfo_multibox* other) {
  if (other == nullptr) return;
  first = other->first;
  second = other->second;
  line_aligns = other->line_aligns;
}

bool cinfo_phantom::is_kind_of(const char* name) const {
  return is_kind_of_record("cinfo_phantom", name);
}

bool cinfo_stretch::is_kind_of(const char* name) const {
  return is_kind_of_record("cinfo_stretch", name);
}

void cinfo_stretch::copy_from(const cinfo_stretch* other) {
  if (other == nullptr) return;
  flag = other->flag;
  value = other->value;
}
