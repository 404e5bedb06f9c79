/*
 * Lets each undo record of an insert be recognised by its own class name, and through
 * is_kind_of_record also by "ceq_info" and the names that the base class accepts.
 */
#include "model/cinfo_do_insert.h"

bool cinfo_do_insert_template::is_kind_of(const char* name) const {
  return is_kind_of_record("cinfo_do_insert_template", name);
}

bool cinfo_do_insert_symbol::is_kind_of(const char* name) const {
  return is_kind_of_record("cinfo_do_insert_symbol", name);
}

bool cinfo_do_insert_char::is_kind_of(const char* name) const {
  return is_kind_of_record("cinfo_do_insert_char", name);
}

bool cinfo_do_insert_phantom::is_kind_of(const char* name) const {
  return is_kind_of_record("cinfo_do_insert_phantom", name);
}

bool cinfo_do_append_accent::is_kind_of(const char* name) const {
  return is_kind_of_record("cinfo_do_append_accent", name);
}
