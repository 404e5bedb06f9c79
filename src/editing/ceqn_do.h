#pragma once

#include <cstdint>
#include <span>
#include <vector>

class ceqn_do_info;
class ceqn_editor;

// One item of an insert group: one insertion at the editor's caret. True when the equation
// changed and `out` describes the change, so that the calling command records itself; false when
// nothing changed (or another command recorded the change itself).
using cdo_item = bool (*)(ceqn_editor& editor, ceqn_do_info& out);

// The entry of a reserved item: false, no message, no change. An unsupported item's entry is null.
bool cdo_reserved(ceqn_editor& editor, ceqn_do_info& out);

// An insert group: a palette's items, found by index.
class ceqn_do {
 public:
  ceqn_do(ceqn_editor* editor, std::span<const cdo_item> items) : editor_(editor), items_(items) {}

  // Runs the item. An index outside the group, or an unsupported one, shows "This feature is not
  // supported yet." and answers false.
  bool insert_item(ceqn_do_info& out, std::int32_t item) const;

  std::int32_t item_count() const { return static_cast<std::int32_t>(items_.size()); }
  // Whether insert_item would run the item rather than say it is not supported.
  bool supports(std::int32_t item) const {
    return item >= 0 && item < item_count() && items_[static_cast<std::size_t>(item)] != nullptr;
  }

 private:
  ceqn_editor* editor_;  // not owned
  std::span<const cdo_item> items_;
};

// The editor's two tables of 18 groups each, in palette order.
std::vector<ceqn_do> make_template_table(ceqn_editor& editor);
std::vector<ceqn_do> make_symbol_table(ceqn_editor& editor);
