/*
 * Answers class-name queries for the insert and accent undo records, and frees the accents a
 * deletion record still holds. One insert class answers to several names, chosen by its `kind`.
 */
#include "model/editstate/cinfo_do_insert.h"

#include "model/tree/ceq_free.h"
#include "model/editstate/ceqn_do_info.h"

namespace {

const char* insert_record_name(std::int32_t kind) {
  switch (kind) {
    case ceqn_do_info::kind_template: return "cinfo_do_insert_template";
    case ceqn_do_info::kind_symbol: return "cinfo_do_insert_symbol";
    case ceqn_do_info::kind_char: return "cinfo_do_insert_char";
    case ceqn_do_info::kind_phantom: return "cinfo_do_insert_phantom";
    // A kind that was not set to one of the four answers to the general name.
    default: return "cinfo_do_insert";
  }
}

}  // namespace

bool cinfo_do_insert::is_kind_of(const char* name) const {
  return is_kind_of_record(insert_record_name(kind), name);
}

bool cinfo_do_append_accent::is_kind_of(const char* name) const {
  return is_kind_of_record("cinfo_do_append_accent", name);
}

// Frees just the chain held at this moment; accents exchanged back onto the character are not in
// it.
cinfo_do_delete_accent::~cinfo_do_delete_accent() { ceq_free_accent_chain(first_attached); }

bool cinfo_do_delete_accent::is_kind_of(const char* name) const {
  return is_kind_of_record("cinfo_do_delete_accent", name);
}
