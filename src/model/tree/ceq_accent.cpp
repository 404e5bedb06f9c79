/*
 * Hangs accents on a character node and takes them off again. An accent of a known position sits
 * in two chains at once: the sibling list of its position, linked by next and prev, and the
 * attach-order chain, linked by next_accent alone. Both heads live in the char's cinfo_char, so an
 * attach or a removal has to update both. Ownership comes in as a ceq_ptr, rests in plain pointers
 * while the accent is attached, and goes out as a ceq_ptr on removal.
 */
#include "model/tree/ceq_accent.h"

#include <memory>
#include <utility>

#include "model/tree/ceq.h"

namespace {

ceq_ptr attach_accent(ceq* chr, ceq_ptr owned, int position) {
  if (owned == nullptr) return nullptr;
  cinfo_char* const info = ceq_char_record(chr);
  // Refused before the release below, so the caller gets the accent back with its links untouched.
  if (info == nullptr) return owned;

  ceq* const accent = owned.release();
  accent->parent = chr;
  accent->next = nullptr;
  accent->prev = nullptr;
  // The accent becomes the tail of the attach-order chain, so a link left from an earlier place
  // would make the chain run on into foreign nodes.
  accent->set_next_accent(nullptr);
  ceq*& head = info->accents[position];
  if (head == nullptr) {
    head = accent;
  } else {
    ceq* last = head;
    while (last->next != nullptr) last = last->next;
    last->next = accent;
    accent->prev = last;
  }

  if (info->first_attached == nullptr) {
    info->first_attached = accent;
    return nullptr;
  }
  ceq* last = info->first_attached;
  while (last->next_accent() != nullptr) last = last->next_accent();
  last->set_next_accent(accent);
  return nullptr;
}

// Takes the accent out of whichever position chain holds it.
void unlink_from_position(cinfo_char& info, ceq* accent) {
  if (accent->prev != nullptr) {
    accent->prev->next = accent->next;
  } else {
    // Without a previous sibling the accent is either the head of a list or on the attach-order
    // chain alone; in the second case no head matches and the lists stay as they are.
    for (ceq*& head : info.accents) {
      if (head == accent) head = accent->next;
    }
  }
  if (accent->next != nullptr) accent->next->prev = accent->prev;
  accent->next = nullptr;
  accent->prev = nullptr;
}

}  // namespace

cinfo_char* ceq_char_record(ceq* chr) {
  if (chr == nullptr || chr->kind != kind_char) return nullptr;
  if (auto* const info = ceq_info_as<cinfo_char>(chr)) return info;
  // A record of another type stays in place, since setting a new one would delete it.
  if (chr->info() != nullptr) return nullptr;
  auto record = std::make_unique<cinfo_char>();
  record->function_index = -1;
  cinfo_char* const info = record.get();
  chr->set_info(std::move(record));
  return info;
}

std::int32_t ceq_function_index(const ceq* node) {
  const auto* const info = ceq_info_as<cinfo_char>(node);
  return info != nullptr ? info->function_index : -1;
}

void ceq_set_function_index(ceq* node, std::int32_t index) {
  // A char without a record already reads as -1, so clearing the index only looks for an existing
  // record.
  auto* const info = index == -1 ? ceq_info_as<cinfo_char>(node) : ceq_char_record(node);
  if (info != nullptr) info->function_index = index;
}

ceq_ptr ceq_attach_accent_left(ceq* chr, ceq_ptr accent) {
  return attach_accent(chr, std::move(accent), accent_left);
}

ceq_ptr ceq_attach_accent_right(ceq* chr, ceq_ptr accent) {
  return attach_accent(chr, std::move(accent), accent_right);
}

ceq_ptr ceq_attach_accent_above(ceq* chr, ceq_ptr accent) {
  return attach_accent(chr, std::move(accent), accent_above);
}

ceq_ptr ceq_attach_accent_reserved(ceq* chr, ceq_ptr accent) {
  return attach_accent(chr, std::move(accent), accent_reserved);
}

ceq_ptr ceq_attach_accent_overlay(ceq* chr, ceq_ptr accent) {
  return attach_accent(chr, std::move(accent), accent_overlay);
}

ceq_ptr ceq_remove_last_accent(ceq* chr) {
  auto* const info = ceq_info_as<cinfo_char>(chr);
  if (info == nullptr || info->first_attached == nullptr) return nullptr;

  // The attach-order chain has no backward links, so the walk remembers the node before the last
  // in order to cut there. With a single accent it stays null and the head is cleared instead.
  ceq* before = nullptr;
  ceq* last = info->first_attached;
  while (last->next_accent() != nullptr) {
    before = last;
    last = last->next_accent();
  }
  if (before == nullptr) {
    info->first_attached = nullptr;
  } else {
    before->set_next_accent(nullptr);
  }
  unlink_from_position(*info, last);
  last->parent = nullptr;
  return ceq_ptr(last);
}

ceq_ptr ceq_attach_accent_at(ceq* chr, ceq_ptr accent) {
  if (accent == nullptr) return nullptr;
  switch (accent->subtype) {
    case accent_left: return ceq_attach_accent_left(chr, std::move(accent));
    case accent_right: return ceq_attach_accent_right(chr, std::move(accent));
    case accent_above: return ceq_attach_accent_above(chr, std::move(accent));
    case accent_reserved: return ceq_attach_accent_reserved(chr, std::move(accent));
    case accent_overlay: return ceq_attach_accent_overlay(chr, std::move(accent));
    default: {
      // Kept at the head of the attach-order chain so that freeing the char frees it.
      cinfo_char* const info = ceq_char_record(chr);
      if (info == nullptr) return accent;
      accent->parent = chr;
      accent->set_next_accent(info->first_attached);
      info->first_attached = accent.release();
      return nullptr;
    }
  }
}
