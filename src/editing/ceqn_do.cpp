/*
 * Runs a palette item by index; the range test comes before the cast, so a negative index never
 * reaches the table.
 */
#include "editing/ceqn_do.h"

#include "editing/cdo_rules.h"

bool cdo_reserved(ceqn_editor&, ceqn_do_info&) { return false; }

bool ceqn_do::insert_item(ceqn_do_info& out, std::int32_t item) const {
  if (item < 0 || item >= item_count() || items_[static_cast<std::size_t>(item)] == nullptr) {
    cdo_not_supported();
    return false;
  }
  return items_[static_cast<std::size_t>(item)](*editor_, out);
}
