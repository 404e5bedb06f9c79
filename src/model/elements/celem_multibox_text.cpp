/*
 * Turns the multi-line box and the matrix column into their text form and back. Reading goes
 * through one shared head parser, which takes the attributes and the two numbers, builds the node
 * with the factory it is given and consumes the opening brace. The element readers then append
 * children until the closing brace. Children are read at the level the head settled on, so the
 * head has to be complete before the first child.
 */
#include <memory>
#include <string>

#include "model/elements/celem_rows.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceq_link.h"
#include "model/owntext/ceqn_export_mgr.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/owntext/qjf_errors.h"
#include "model/owntext/qjf_writer.h"

// Text forms of the multi-line box, "\M(first,second){lines}", and of the matrix column,
// "\R(first,second){cells}".

namespace {

// The multi-line box writes with bit 0x2 alone but reads with 0x862, so the bits 0x860 are
// accepted on input and left out of the mask for output. The matrix column uses one mask both
// ways.
constexpr std::uint32_t multibox_write_mask = 0x2;
constexpr std::uint32_t multibox_read_mask = 0x862;
constexpr std::uint32_t rowbox_mask = 0x400862;

using node_factory = ceq_ptr (*)(std::int32_t first, std::int32_t second);

// A value of the list; one that is no number reads as 0.
std::int32_t value_item(const qjf_list& items, std::uint32_t i) {
  try {
    return qjf_lexer::read_integer(items[i]);
  } catch (unsigned long code) {
    // Only the number error becomes 0; any other code goes on to the caller and ends the read.
    if (code != qjf_error_number) throw;
    return 0;
  }
}

// The attribute list and value list, and the node they describe with the brace already taken.
ceq_ptr read_head(ceqn_import_mgr& reader, std::uint32_t level, std::uint32_t mask, node_factory create) {
  ceq_attrib attrib;
  reader.skip_white_space();
  myinputstream& in = *reader.stream();
  if (in.peek() == '[') reader.read_attributes(attrib, mask);
  qjf_list items;
  // Items 0 and 1 are read below, so a shorter list is a syntax error; items beyond the second are
  // ignored.
  if (reader.read_list('(', ')', items) < 2) throw qjf_error_syntax;
  const std::int32_t first = value_item(items, 0);
  const std::int32_t second = value_item(items, 1);
  ceq_ptr node(create(first, second));
  node->set_nudge(mypoint(attrib.nudge_x, attrib.nudge_y));
  // A level in the attributes wins over the caller's, and the flag records which of the two was
  // used.
  const bool level_given = (attrib.mask & flag_explicit_level) != 0;
  node->level = level_given ? static_cast<std::uint32_t>(attrib.level) : level;
  node->set_flags(flag_explicit_level, level_given);
  if ((attrib.mask & flag_explicit_color) != 0) node->set_color(static_cast<std::uint32_t>(attrib.color));
  // A given back colour of 0 or 1 is not applied.
  if ((attrib.mask & flag_back_color_given) != 0 && attrib.back_color > 1) {
    node->set_back_color(static_cast<std::uint32_t>(attrib.back_color));
  }
  reader.skip_white_space();
  if (in.get() != '{') throw qjf_error_syntax;
  return node;
}

// Links a line after the last one (null: the first line); answers the line.
ceq* append_child(ceq* node, ceq* last, ceq_ptr child) {
  // Taken before the move, which empties the owning pointer.
  ceq* const line = child.get();
  if (last == nullptr) {
    ceq_set_children(node, std::move(child));
  } else {
    ceq_insert_after(last, std::move(child));
  }
  return line;
}

// True, taking it, when the next byte after white space closes the group.
bool take_close(ceqn_import_mgr& reader) {
  // The byte is only peeked at, so one that opens another child is still there for the next
  // read_command.
  reader.skip_white_space();
  if (reader.stream()->peek() != '}') return false;
  reader.stream()->get();
  return true;
}

}  // namespace

ceq_ptr celem_multibox::create(std::int32_t first, std::int32_t second) {
  ceq_ptr node = ceq::create(kind_multibox, 0, 0);
  node->set_info(std::make_unique<cinfo_multibox>(first, second));
  return node;
}

ceq_ptr celem_rowbox::create(std::int32_t first, std::int32_t second) {
  ceq_ptr node = ceq::create(kind_rowbox, 0, 0);
  node->set_info(std::make_unique<cinfo_multibox>(first, second));
  return node;
}

ceq_ptr celem_multibox::read_element(ceqn_import_mgr& reader, std::uint32_t level) const {
  ceq_ptr node = read_head(reader, level, multibox_read_mask, &celem_multibox::create);
  std::string word;
  ceq* last = nullptr;
  // The closing brace is looked for only after a child was read, so a group needs at least one
  // line.
  while (true) {
    reader.skip_white_space();
    reader.read_command(word);
    if (word != "\\B") throw qjf_error_syntax;
    last = append_child(node.get(), last, celem_box::read_box(reader, 0, node->level));
    if (take_close(reader)) return node;
  }
}

ceq_ptr celem_rowbox::read_element(ceqn_import_mgr& reader, std::uint32_t level) const {
  ceq_ptr node = read_head(reader, level, rowbox_mask, &celem_rowbox::create);
  std::string word;
  ceq* last = nullptr;
  while (true) {
    reader.skip_white_space();
    reader.read_command(word);
    if (word == "\\B") {
      last = append_child(node.get(), last, celem_box::read_box(reader, 0, node->level));
    } else if (word == "\\M") {
      // The command word is already consumed, and read_element expects to start right behind it,
      // at the attributes.
      last = append_child(node.get(), last, celem_multibox_behaviour.read_element(reader, node->level));
    } else {
      throw qjf_error_syntax;
    }
    if (take_close(reader)) return node;
  }
}

ceq* celem_multibox::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  if (node == nullptr) return nullptr;
  writer.write_multibox_head(text, node, "\\M", multibox_write_mask);
  for (ceq* line = node->child; line != nullptr; line = line->next) celem_box_behaviour.write(writer, text, line);
  qjf_append(text, "}");
  return node->next;
}

ceq* celem_rowbox::write(ceqn_export_mgr& writer, mystring& text, ceq* node) const {
  if (node == nullptr) return nullptr;
  writer.write_multibox_head(text, node, "\\R", rowbox_mask);
  writer.write_children(text, node);
  qjf_append(text, "}");
  return node->next;
}
