#pragma once

#include <cstdint>

#include "core/mystring.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/qjf_list.h"
#include "model/elements/space_classes.h"

class ceq;
class ceqn;
class ceqn_draw;
class ceqn_export_mgr;
class ceqn_import_mgr;

namespace platform {
class canvas;
}

// The behaviour of one class of nodes. Nodes carry data only; each class has one constant
// behaviour object, found by node kind, template id or stretchy code. The bodies here are what a
// class has unless it replaces them.
//
// Null: every operation that takes a node accepts null and then does nothing (main_child and
// write answer null), so a caller may pass a lookup's answer unchecked. A node that is there must
// be sound (ceq_check): a template without the slots and symbols of its shape is a broken tree,
// which layouts meet with NEVER, not an input they tolerate. read_body and read_element answer
// null only where a class reads nothing; a failed read throws the reader's code.
class ceqn_element {
 public:
  constexpr ceqn_element() = default;
  ceqn_element(const ceqn_element&) = delete;
  ceqn_element& operator=(const ceqn_element&) = delete;
  virtual ~ceqn_element() = default;

  // Spacing classes on the element's left and right side (space_classes.h).
  virtual std::int32_t left_space_class() const { return space_class_ordinary; }
  virtual std::int32_t right_space_class() const { return space_class_ordinary; }
  // The child that stands for the node (a template's first slot); null by default.
  virtual ceq* main_child(ceq* /*node*/) const { return nullptr; }
  // Sizes and places the node, its children already laid out.
  virtual void layout(ceqn& /*eqn*/, ceq* /*node*/) const {}
  virtual void set_size_level(ceq* /*node*/, std::uint32_t /*level*/) const {}
  // Builds a new node from a parenthesised item list and what follows it in the text.
  virtual ceq_ptr read_body(ceqn_import_mgr& /*reader*/, const qjf_list& /*items*/,
                            std::uint32_t /*level*/) const {
    return nullptr;
  }
  // Reads the rest of an element after its command word and builds its node.
  virtual ceq_ptr read_element(ceqn_import_mgr& /*reader*/, std::uint32_t /*level*/) const {
    return nullptr;
  }
  // Writes the node as text; answers the sibling to write next. By default nothing is written.
  virtual ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const;
  virtual void draw(platform::canvas& /*dc*/, ceqn_draw& /*painter*/, ceqn& /*eqn*/,
                    ceq* /*node*/) const {}
};
