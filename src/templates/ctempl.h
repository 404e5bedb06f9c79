#pragma once

#include <cstdint>
#include <span>

#include "model/elements/celem.h"
#include "model/tree/ceq_free.h"
#include "templates/ctempl_size_rules.h"

class ceq;
class ceqn_export_mgr;
class ceqn_import_mgr;
class mystring;

// Base of every template behaviour (node kind 4, one constant object per template id). Templates
// draw nothing: the painter draws their slots and stretchy symbols as it meets them in the tree.
// A null node is part of every operation's contract (see ceqn_element); a template missing a
// child of its shape (template_shapes.h) is not.
class ctempl : public ceqn_element {
 public:
  constexpr ctempl(std::int32_t left_class, std::int32_t right_class,
                   ctempl_size_rule size_rule = ctempl_size_rule::none)
      : left_class_(left_class), right_class_(right_class), size_rule_(size_rule) {}

  std::int32_t left_space_class() const override { return left_class_; }
  std::int32_t right_space_class() const override { return right_class_; }
  // The first slot.
  ceq* main_child(ceq* node) const override;
  // Hands the level down to the children by the class's size rule.
  void set_size_level(ceq* node, std::uint32_t level) const override;
  // A class that cannot read its body yet passes over the brace group and builds nothing, so
  // the group's slots never turn up as stray content of the row.
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
  // "\T", the attribute list, then the template group without further argument items.
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;

  ctempl_size_rule size_rule() const { return size_rule_; }

 protected:
  // "\T", the attribute list (explicit size level, nudge, colour), "(" the id and each argument
  // as "," and a number, ")", "{", every child, "}". Answers the node's next sibling.
  static ceq* write_template(ceqn_export_mgr& writer, mystring& text, ceq* node,
                             std::span<const std::int32_t> arguments);
  // write_template with one argument, always written: the row alignment (second cinfo_align
  // value, 0 without one).
  static ceq* write_with_alignment(ceqn_export_mgr& writer, mystring& text, ceq* node);

 private:
  std::int32_t left_class_;
  std::int32_t right_class_;
  ctempl_size_rule size_rule_;
};
