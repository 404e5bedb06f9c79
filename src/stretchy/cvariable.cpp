#include "stretchy/cvariable.h"

#include <memory>

#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/tree/cinfo.h"
#include "model/owntext/qjf_errors.h"
#include "model/owntext/qjf_lexer.h"
#include "model/owntext/qjf_writer.h"

namespace {

// The second parameter: a number as the reader accepts numbers, taken as its leading integer.
std::int32_t second_parameter(const qjf_list& items) {
  if (!items.has(1)) throw qjf_error_syntax;
  try {
    return qjf_lexer::read_integer(items[1]);
  } catch (unsigned long code) {
    throw code == qjf_error_number ? qjf_error_syntax : code;
  }
}

}  // namespace

ceq_ptr cvariable::make_node(std::uint32_t char_code) const {
  ceq_ptr node(ceq::create(kind_stretchy, static_cast<std::uint32_t>(code_), char_code));
  if (info_ == stretchy_info::stretch) node->set_info(std::make_unique<cinfo_stretch>());
  return node;
}

ceq_ptr cvariable::create() const {
  // The box frame's record needs its style; its own factory makes it.
  if (info_ == stretchy_info::boxstyle) return nullptr;
  return make_node(0);
}

ceq_ptr cvariable::read_body(ceqn_import_mgr& /*reader*/, const qjf_list& /*items*/,
                             std::uint32_t level) const {
  ceq_ptr node = create();
  if (node != nullptr) node->level = level;
  return node;
}

ceq* cvariable::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  if (node == nullptr) return nullptr;
  qjf_append(text, "\\V");
  writer.write_attributes(text, node, stretchy_attribute_mask);
  qjf_append(text, "(");
  write_parameters(text, node);
  qjf_append(text, ")");
  return node->next;
}

void cvariable::write_parameters(mystring& text, const ceq* node) const { text.append_unsigned(node->subtype); }

ceq_ptr cvariable_with_value::read_body(ceqn_import_mgr& /*reader*/, const qjf_list& items,
                                        std::uint32_t level) const {
  ceq_ptr node = create_with(second_parameter(items));
  if (node != nullptr) node->level = level;
  return node;
}

void cvariable_with_value::write_parameters(mystring& text, const ceq* node) const {
  cvariable::write_parameters(text, node);
  qjf_append(text, ",");
  // The reader takes the value as a signed number; a negative one read in is written back as read.
  text.append_int(static_cast<std::int32_t>(stored_value(node)));
}

ceq_ptr cvariable_counted::create(std::uint32_t count) const { return make_node(count); }

ceq_ptr cvariable_counted::create_with(std::int32_t value) const { return create(static_cast<std::uint32_t>(value)); }

std::uint32_t cvariable_counted::stored_value(const ceq* node) const { return node->code; }
