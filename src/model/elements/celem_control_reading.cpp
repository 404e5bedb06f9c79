/*
 * Small steps for reading an element's arguments from the reader's stream, where failures leave as
 * thrown codes.
 */
#include "model/elements/celem_control_reading.h"

#include "core/myinputstream.h"
#include "model/owntext/ceqn_import_mgr.h"

bool control_next_byte_is(ceqn_import_mgr& reader, char byte) {
  myinputstream* const in = reader.stream();
  if (in == nullptr) throw qjf_error_no_buffer;
  while (in->available() > 0) {
    const std::uint8_t next = in->peek();
    // The byte is only peeked at, so an opening bracket is still in the stream when
    // read_attributes or read_list starts. At the end of input the answer is false.
    if (next != ' ' && next != '\t' && next != '\r' && next != '\n') return next == static_cast<std::uint8_t>(byte);
    in->get();
  }
  return false;
}

ceq_attrib read_optional_attributes(ceqn_import_mgr& reader, std::uint32_t mask) {
  ceq_attrib attrib;
  if (control_next_byte_is(reader, '[')) reader.read_attributes(attrib, mask);
  return attrib;
}

qjf_list read_control_items(ceqn_import_mgr& reader, std::uint32_t least) {
  qjf_list items;
  if (reader.read_list('(', ')', items) < least) throw qjf_error_syntax;
  return items;
}
