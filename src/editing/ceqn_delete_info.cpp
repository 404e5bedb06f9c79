#include "editing/ceqn_delete_info.h"

bool cdelete_normal_info::is_kind_of(const char* name) const { return is_kind_of_record("cdelete_normal_info", name); }

bool cdelete_multibox_to_multibox_info::is_kind_of(const char* name) const {
  return is_kind_of_record("cdelete_multibox_to_multibox_info", name);
}

bool cdelete_multibox_to_box_info::is_kind_of(const char* name) const {
  return is_kind_of_record("cdelete_multibox_to_box_info", name);
}

bool cdelete_accent_info::is_kind_of(const char* name) const { return is_kind_of_record("cdelete_accent_info", name); }

bool cdelete_template_accent_info::is_kind_of(const char* name) const {
  return is_kind_of_record("cdelete_template_accent_info", name);
}
