#pragma once

#include <cstdint>
#include <memory>

#include "model/tree/cinfo.h"

class cinfo_do_append_accent;
class cinfo_do_delete_accent;
class cinfo_do_insert;

// The result of one insert at the caret: the kind of what was inserted and its undo record,
// which the result owns. The command that asked for the insert keeps the result.
class ceqn_do_info {
 public:
  enum : std::int32_t {
    kind_none = 0,
    kind_template = 1,
    kind_symbol = 2,
    kind_char = 3,
    kind_phantom = 4,
    kind_append_accent = 5,
    kind_delete_accent = 6,
  };

  // Each setter stores its kind, in the record too, and takes the record, dropping the one held
  // before.
  void set_template(std::unique_ptr<cinfo_do_insert> record);
  void set_symbol(std::unique_ptr<cinfo_do_insert> record);
  void set_char(std::unique_ptr<cinfo_do_insert> record);
  void set_phantom(std::unique_ptr<cinfo_do_insert> record);
  void set_append_accent(std::unique_ptr<cinfo_do_append_accent> record);
  void set_delete_accent(std::unique_ptr<cinfo_do_delete_accent> record);

  std::int32_t kind() const { return kind_; }
  ceq_info* record() const { return record_.get(); }

 private:
  void set(std::int32_t kind, std::unique_ptr<ceq_info> record);
  void set_insert(std::int32_t kind, std::unique_ptr<cinfo_do_insert> record);

  std::int32_t kind_ = kind_none;
  std::unique_ptr<ceq_info> record_;
};
