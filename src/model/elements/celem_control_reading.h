#pragma once

#include <cstdint>
#include <memory>

#include "core/mystring.h"
#include "model/owntext/ceq_attrib.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/qjf_errors.h"
#include "model/owntext/qjf_list.h"

class ceq;
class ceqn_import_mgr;

// True when the next byte after white space is `byte`; nothing but white space is taken.
bool control_next_byte_is(ceqn_import_mgr& reader, char byte);

// An attribute list "[...]" with the positions of the mask when one follows; else all empty.
ceq_attrib read_optional_attributes(ceqn_import_mgr& reader, std::uint32_t mask);

// The list "(...)"; throws the syntax error unless it holds at least `least` items.
qjf_list read_control_items(ceqn_import_mgr& reader, std::uint32_t least);

// Runs a reader, passing a bad number on as bad syntax.
template <typename Read>
auto read_control_element(Read read) {
  try {
    return read();
  } catch (unsigned long code) {
    throw code == qjf_error_number ? qjf_error_syntax : code;
  }
}
