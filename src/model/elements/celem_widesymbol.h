#pragma once

#include <cstdint>

#include "model/elements/celem.h"
#include "model/tree/ceq_free.h"

class ceq;
class ceqn;
class ceqn_export_mgr;
class ceqn_import_mgr;

// Wide symbols (kind 9): one glyph of the symbol table, ceq::subtype its symbol code, drawn as a
// single mark. The template that owns one lays it out and places it.

class celem_widesymbol : public ceqn_element {
 public:
  constexpr celem_widesymbol() = default;

  // A wide symbol of the code.
  static ceq_ptr create(std::uint32_t symbol_code);

  // The box is the glyph's ink alone; the baseline its bottom.
  void layout(ceqn& eqn, ceq* node) const override;
  // Reads "[attributes](code)" after "\VS".
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
  // "\VS", the nudge and colour when there are any, "(code)".
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

extern const celem_widesymbol celem_widesymbol_behaviour;
