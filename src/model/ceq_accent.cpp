/*
 * Keeps the accents of a character in two chains at once. One chain per position runs through next
 * and prev from its head in accents; the other runs through next_accent from first_attached across
 * all positions. Attaching by position appends to both, and removal takes the tail of the second
 * chain and then unlinks it from the first, so both must be kept in step.
 */
#include "model/ceq_accent.h"

#include "model/ceq.h"

namespace {

// The accent's links are overwritten, not unlinked, so it must come in alone and out of any chain.
// With a null argument or a chr that has no cinfo_char nothing happens, and the accent stays with
// the caller.
void attach_accent(ceq* chr, ceq* accent, int position) {
  if (chr == nullptr || accent == nullptr) return;
  auto* const info = ceq_info_as<cinfo_char>(chr);
  if (info == nullptr) return;

  accent->parent = chr;
  accent->next = nullptr;
  accent->prev = nullptr;
  accent->next_accent = nullptr;
  // A reference, so that setting the head writes into the accents array itself.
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
    return;
  }
  ceq* last = info->first_attached;
  while (last->next_accent != nullptr) last = last->next_accent;
  last->next_accent = accent;
}

// Takes the accent out of whichever position chain holds it.
void unlink_from_position(cinfo_char& info, ceq* accent) {
  if (accent->prev != nullptr) {
    accent->prev->next = accent->next;
  } else {
    // Without a prev the accent is the head of one position chain, or in none if its subtype
    // matched no position; in that case no head matches and the loop changes nothing.
    for (ceq*& head : info.accents) {
      if (head == accent) head = accent->next;
    }
  }
  if (accent->next != nullptr) accent->next->prev = accent->prev;
  accent->next = nullptr;
  accent->prev = nullptr;
}

}  // namespace

void ceq_attach_accent_left(ceq* chr, ceq* accent) { attach_accent(chr, accent, accent_left); }

void ceq_attach_accent_right(ceq* chr, ceq* accent) { attach_accent(chr, accent, accent_right); }

void ceq_attach_accent_above(ceq* chr, ceq* accent) { attach_accent(chr, accent, accent_above); }

void ceq_attach_accent_reserved(ceq* chr, ceq* accent) {
  attach_accent(chr, accent, accent_reserved);
}

void ceq_attach_accent_overlay(ceq* chr, ceq* accent) {
  attach_accent(chr, accent, accent_overlay);
}

// Undoes the latest positional attachment. With A attached left, B above and C left, the first
// call returns C and leaves A alone on the left, and the next returns B. The caller owns the
// result; null means there was no accent.
ceq_ptr ceq_remove_last_accent(ceq* chr) {
  auto* const info = ceq_info_as<cinfo_char>(chr);
  if (info == nullptr || info->first_attached == nullptr) return nullptr;

  ceq* before = nullptr;
  ceq* last = info->first_attached;
  while (last->next_accent != nullptr) {
    before = last;
    last = last->next_accent;
  }
  if (before == nullptr) {
    info->first_attached = nullptr;
  } else {
    before->next_accent = nullptr;
  }
  unlink_from_position(*info, last);
  last->parent = nullptr;
  return ceq_ptr(last);
}

void ceq_attach_accent_at(ceq* chr, ceq* accent) {
  if (chr == nullptr || accent == nullptr) return;
  switch (accent->subtype) {
    case accent_left: ceq_attach_accent_left(chr, accent); break;
    case accent_right: ceq_attach_accent_right(chr, accent); break;
    case accent_above: ceq_attach_accent_above(chr, accent); break;
    case accent_reserved: ceq_attach_accent_reserved(chr, accent); break;
    case accent_overlay: ceq_attach_accent_overlay(chr, accent); break;
    default: {
      // Kept at the head of the attach-order chain so that freeing the char frees it.
      auto* const info = ceq_info_as<cinfo_char>(chr);
      if (info == nullptr) return;
      accent->parent = chr;
      // Being in front of the chain, this accent is removed only after those already attached.
      accent->next_accent = info->first_attached;
      info->first_attached = accent;
      break;
    }
  }
}
