#pragma once

#include <cstdint>

#include "core/mystring.h"
#include "model/elements/celem.h"
#include "model/elements/celem_lookup.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/qjf_list.h"

class ceq;
class ceqn_export_mgr;
class ceqn_import_mgr;

// The info record a stretchy symbol's factory attaches to its node.
enum class stretchy_info { none, stretch, boxstyle };

// Attribute positions of a stretchy symbol's text form: level, point size, bold bit, colour and
// background colour.
inline constexpr std::uint32_t stretchy_attribute_mask = 0x400862;

// The behaviour of one stretchy-symbol class (node kind 7). Every class sits next to its
// template's slots, takes part in spacing as an ordinary character and is sized by its template,
// so layout and the size-level pass do nothing here.
class cvariable : public ceqn_element {
 public:
  constexpr cvariable(std::int32_t code, stretchy_info info) : code_(code), info_(info) {}

  std::int32_t code() const { return code_; }

  // A new node of the class's code at size level 0, with the class's info record; null for the
  // box frame, whose record needs its style. The caller owns it until it is linked into a template.
  ceq_ptr create() const;

  // create, at the level; further parameters are ignored.
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items, std::uint32_t level) const override;
  // "\V", the attribute list, then the parameter list; answers the next sibling.
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;

 protected:
  // A node of the class's code with the character-code field set.
  ceq_ptr make_node(std::uint32_t char_code) const;
  // The parameters between the parentheses: the node's code unless a class adds more.
  virtual void write_parameters(mystring& text, const ceq* node) const;

 private:
  std::int32_t code_;
  stretchy_info info_;
};

// A class whose text form carries a second number after the code (the number of signs of the
// integral signs, the frame style of a box): the parameter list must hold it.
class cvariable_with_value : public cvariable {
 public:
  using cvariable::cvariable;

  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items, std::uint32_t level) const override;

 protected:
  // A node for the second number.
  virtual ceq_ptr create_with(std::int32_t value) const = 0;
  // The second number as the node keeps it.
  virtual std::uint32_t stored_value(const ceq* node) const = 0;
  void write_parameters(mystring& text, const ceq* node) const override;
};

// The integral signs: the character-code field holds the number of signs drawn side by side.
class cvariable_counted : public cvariable_with_value {
 public:
  using cvariable_with_value::cvariable_with_value;

  ceq_ptr create(std::uint32_t count) const;

 protected:
  ceq_ptr create_with(std::int32_t value) const override;
  std::uint32_t stored_value(const ceq* node) const override;
};
