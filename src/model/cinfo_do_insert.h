#pragma once

#include "model/cinfo.h"

class caction_blockdelete;
class ceq;

// Undo records of the inserts at the caret: what one insert put into the equation. A record
// points at the nodes and the nested deletion and owns none of them; the command that keeps the
// insert result owns the deletion.

// A template (kind 1), a symbol, space or alignment mark (kind 2), a text or wide character
// (kind 3), a strut or phantom (kind 4), and the deletion of the selection it replaced.
class cinfo_do_insert_template final : public ceq_info {
 public:
  bool is_kind_of(const char* name) const override;

  ceq* inserted = nullptr;
  caction_blockdelete* deletion = nullptr;
};

class cinfo_do_insert_symbol final : public ceq_info {
 public:
  bool is_kind_of(const char* name) const override;

  ceq* inserted = nullptr;
  caction_blockdelete* deletion = nullptr;
};

class cinfo_do_insert_char final : public ceq_info {
 public:
  bool is_kind_of(const char* name) const override;

  ceq* inserted = nullptr;
  caction_blockdelete* deletion = nullptr;
};

class cinfo_do_insert_phantom final : public ceq_info {
 public:
  bool is_kind_of(const char* name) const override;

  ceq* inserted = nullptr;
  caction_blockdelete* deletion = nullptr;
};

// An accent appended to a character (kind 5).
class cinfo_do_append_accent final : public ceq_info {
 public:
  bool is_kind_of(const char* name) const override;

  ceq* character = nullptr;
  ceq* accent = nullptr;
};
