/*
 * Adds nodes with a non-zero nudge to the nudges list: the loop covers siblings, and recursion
 * covers children and phantom content.
 */
#include "model/ceq.h"
#include "model/ceqn.h"
#include "model/cinfo.h"

void ceqn::collect_nudges(ceq* node) {
  for (; node != nullptr; node = node->next) {
    if (!node->nudge.is_zero()) nudges.add(node);
    if (const auto* const info = node->kind == kind_char ? ceq_info_as<cinfo_char>(node) : nullptr) {
      // Accents hang on the character's record, outside the child list, so they need their own
      // walk.
      for (ceq* accent = info->first_attached; accent != nullptr; accent = accent->next_accent) {
        if (!accent->nudge.is_zero()) nudges.add(accent);
      }
    }
    if (const auto* const phantom = ceq_info_as<cinfo_phantom>(node)) collect_nudges(phantom->content.get());
    collect_nudges(node->child);
  }
}
