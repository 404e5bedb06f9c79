#pragma once

#include <cstdint>

#include "model/elements/celem.h"
#include "model/tree/ceq_free.h"

class ceq;
class ceqn;
class ceqn_do_info;
class ceqn_edit_state;
class ceqn_export_mgr;
class ceqn_import_mgr;

// Accents: marks that hang on a char (kind 6). The char's layout places them; their own layout
// only sizes them. ceq::subtype is the position, the cinfo_accent holds the accent type.
class celem_accent : public ceqn_element {
 public:
  constexpr celem_accent() = default;

  // An accent of the position and type drawing the type's symbol.
  static ceq_ptr create(std::uint32_t position, std::int32_t type);
  // The accent type of an accent node; -1 without an accent record.
  static std::int32_t type_of(const ceq* accent);
  // The symbol an accent type draws; 0 for the bar types and for types outside the table.
  static std::uint32_t symbol_of_type(std::int32_t type);
  // Types drawn as filled bars: 1, 22, 23, 24.
  static bool is_bar_type(std::int32_t type);
  // Types with a glyph of the table.
  static bool is_glyph_type(std::int32_t type);

  void layout(ceqn& eqn, ceq* node) const override;
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
  // Draws the accent, or every accent of a char in attach order.
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;

  // The editor's command to put a new accent on a char at position 0 (left), 1 (right), 2 (above)
  // or 4 (across), recorded in the insert result. False, nothing changed, with a selection, for
  // a node that is not a char or another position.
  static bool append_to_char(ceqn_edit_state& editor, ceqn_do_info& info, ceq* chr, std::uint32_t position,
                             std::int32_t type);

  // "\A" with its attribute list and "(position,type)", no braces.
  static void write_head(ceqn_export_mgr& writer, mystring& text, const ceq* accent);
};

// Reads "\A" after its command word: the accent, then the brace group of the element that
// carries it. Answers the group's elements with the accent attached to the first of them.
ceq_ptr read_accent(ceqn_import_mgr& reader, std::uint32_t level);

// The content command "\A": read_accent.
class celem_accent_command : public ceqn_element {
 public:
  constexpr celem_accent_command() = default;

  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
};

extern const celem_accent celem_accent_behaviour;
extern const celem_accent_command celem_accent_reader;
