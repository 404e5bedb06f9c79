#pragma once

#include <cstdint>

#include "model/elements/celem.h"
#include "model/tree/ceq_free.h"

class ceq;
class ceqn;
class ceqn_export_mgr;
class ceqn_import_mgr;

// Large operators (kind 8): a symbol's glyph repeated count times side by side, centred on the
// math axis. ceq::subtype and the cinfo_largeop code are the symbol code.
class celem_largeop : public ceqn_element {
 public:
  constexpr celem_largeop() = default;

  static ceq_ptr create(std::uint32_t symbol_code, std::int32_t count);

  void layout(ceqn& eqn, ceq* node) const override;
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

// The most copies of an operator sign drawn side by side.
inline constexpr std::int32_t max_operator_repeats = 64;

// The ring across an integral sign (ceq::subtype of kind 10).
inline constexpr std::uint32_t ring_none = 0;
inline constexpr std::uint32_t ring_ellipse = 1;
inline constexpr std::uint32_t ring_clockwise = 2;  // arrow circle
inline constexpr std::uint32_t ring_counter_clockwise = 3;

// Integral signs (kind 10): the \int glyph of the equation's "\INT" design repeated count times,
// with a ring across them.
class celem_integral : public ceqn_element {
 public:
  constexpr celem_integral() = default;

  static ceq_ptr create(std::uint32_t ring, std::int32_t count);

  void layout(ceqn& eqn, ceq* node) const override;
  ceq_ptr read_element(ceqn_import_mgr& reader, std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
  void draw(platform::canvas& dc, ceqn_draw& painter, ceqn& eqn, ceq* node) const override;
};

// The size of the ellipse across a contour integral node.
int contour_ellipse_size(const ceqn& eqn, const ceq* node);

// The number of glyphs a large operator or integral sign draws: its count, kept to 0-64 so that
// no stored count can overflow a width or stall the painter.
int repeat_count(const ceq* node);

extern const celem_largeop celem_largeop_behaviour;
extern const celem_integral celem_integral_behaviour;
