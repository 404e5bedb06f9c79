/*
 * Stores the outcome of an insert as a kind and an owned record, which set replaces together.
 * Template, symbol, char and phantom pass through set_insert, which also writes the kind into the
 * record.
 */
#include "model/editstate/ceqn_do_info.h"

#include <utility>

#include "model/editstate/cinfo_do_insert.h"

void ceqn_do_info::set(std::int32_t kind, std::unique_ptr<ceq_info> record) {
  kind_ = kind;
  record_ = std::move(record);
}

void ceqn_do_info::set_insert(std::int32_t kind, std::unique_ptr<cinfo_do_insert> record) {
  // A null record is accepted: the kind is still stored and record() then answers null.
  if (record) record->kind = kind;
  set(kind, std::move(record));
}

void ceqn_do_info::set_template(std::unique_ptr<cinfo_do_insert> record) {
  set_insert(kind_template, std::move(record));
}

void ceqn_do_info::set_symbol(std::unique_ptr<cinfo_do_insert> record) { set_insert(kind_symbol, std::move(record)); }

void ceqn_do_info::set_char(std::unique_ptr<cinfo_do_insert> record) { set_insert(kind_char, std::move(record)); }

void ceqn_do_info::set_phantom(std::unique_ptr<cinfo_do_insert> record) {
  set_insert(kind_phantom, std::move(record));
}

// Goes straight to set, so the kind is kept in kind_ only and the record is not written to.
void ceqn_do_info::set_append_accent(std::unique_ptr<cinfo_do_append_accent> record) {
  set(kind_append_accent, std::move(record));
}

void ceqn_do_info::set_delete_accent(std::unique_ptr<cinfo_do_delete_accent> record) {
  set(kind_delete_accent, std::move(record));
}
