#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "model/editstate/caction_blockdelete.h"
#include "model/tree/cinfo.h"

class ceq;

// Undo records of the inserts at the caret: what one insert put into the equation.

// A template (kind 1), a symbol, space or alignment mark (kind 2), a text or wide character
// (kind 3) or a strut or phantom (kind 4), and the deletion of the selection it replaced. The
// kinds differ only in the class name the record answers to, which the insert result sets.
class cinfo_do_insert final : public ceq_info {
 public:
  bool is_kind_of(const char* name) const override;

  std::int32_t kind = 0;
  ceq* inserted = nullptr;  // a link: the equation owns the node while it is linked in
  // The first node of a run that ends at `inserted` when one insert linked several nodes in a
  // row; null when it linked only `inserted`.
  ceq* first = nullptr;
  std::unique_ptr<caction_blockdelete> deletion;
};

// An accent appended to a character (kind 5). Both are links into the equation.
class cinfo_do_append_accent final : public ceq_info {
 public:
  bool is_kind_of(const char* name) const override;

  ceq* character = nullptr;
  ceq* accent = nullptr;
};

// All accents taken off a character (kind 6): the character and its six accent fields as they were
// before they were cleared. Undo and redo exchange the fields with the character's, so the record
// owns whatever accents its fields hold: they are off the character then.
class cinfo_do_delete_accent final : public ceq_info {
 public:
  cinfo_do_delete_accent() = default;
  cinfo_do_delete_accent(const cinfo_do_delete_accent&) = delete;
  cinfo_do_delete_accent& operator=(const cinfo_do_delete_accent&) = delete;
  ~cinfo_do_delete_accent() override;

  bool is_kind_of(const char* name) const override;

  ceq* character = nullptr;
  std::array<ceq*, accent_position_count> accents{};
  ceq* first_attached = nullptr;
};
