#pragma once

#include <cstdint>

#include "model/tree/ceq_free.h"
#include "templates/ctempl.h"
#include "templates/ctempl_bigop.h"

class ceqn_do_info;
class ceqn_edit_state;

// Gap measures of the integral layouts, in layout units.
struct integral_measures {
  std::int32_t gap = 0;           // "Integral box gap"
  std::int32_t shift = 0;         // "Integral vertical shift"
  std::int32_t sub_shift = 0;     // "Integral subbox shift"
  std::int32_t max_height = 0;    // "Max height to stay inbetween script boxes"
  std::int32_t under_depth = 0;   // "Under box depth"
  std::int32_t min_gap = 0;       // "Minimum gap"
  std::int32_t over_height = 0;   // "Over box height"
  std::int32_t u = 0;             // the unit step
  std::int32_t shape = 0;         // the equation's integral design, "\INT"
  std::int32_t sub_step = 0;      // the design's extra step of a side lower limit
};

// An integral sign with an integrand slot on its right and no, one or two limits beside it or
// under and over it. The sign is fixed (an integral-sign element at the operator size) or
// stretchy (sized to the integrand); the limits follow the slant of the sign's design, and the
// integrand tucks in between the limits when it is low enough and no limit reaches its ink.
class ctempl_integral : public ctempl {
 public:
  constexpr ctempl_integral(std::uint32_t id, template_limits limits) : ctempl(1, 0), id_(id), limits_(limits) {}

  // The template with empty slots and the sign: stretchy when the flag is 1, else fixed; type 0
  // plain, 1 contour, 2 and 3 contour with an arrow turning right or left; count 1 to 3 signs
  // side by side. The alignment is the "lopalign" profile setting. Null for a stretchy sign of
  // another type.
  ceq_ptr create(std::int32_t stretchy, std::uint32_t type, std::int32_t count) const;
  // Inserts the template at the caret in the editor's current format: the sign, fixed or
  // stretchy, at the operator level, the limits at the script level of it; a kept selection goes
  // to the integrand.
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t stretchy, std::uint32_t type,
                       std::int32_t count) const;

  void layout(ceqn& eqn, ceq* node) const override;
  // A stretchy sign takes the level itself, a fixed one the operator level of it.
  void set_size_level(ceq* node, std::uint32_t level) const override;
  // "{", the integrand and limits as "\B" or "\M", the sign as "\I" (fixed) or "\V" (stretchy),
  // "}"; the alignment is the argument after the id, 0 when there is none.
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
  // The template group with the alignment as its argument.
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;

 protected:
  // The class's limit steps and the integrand's horizontal place.
  virtual void place(bigop_parts& parts, const integral_measures& m) const = 0;

 private:
  std::uint32_t id_;
  template_limits limits_;
};

// Sign and integrand.
class ctempl_int_box final : public ctempl_integral {
 public:
  using ctempl_integral::ctempl_integral;

 protected:
  void place(bigop_parts& parts, const integral_measures& m) const override;
};

// A lower limit beside the sign.
class ctempl_int_sub_box final : public ctempl_integral {
 public:
  using ctempl_integral::ctempl_integral;

 protected:
  void place(bigop_parts& parts, const integral_measures& m) const override;
};

// Both limits beside the sign.
class ctempl_int_sub_super_box final : public ctempl_integral {
 public:
  using ctempl_integral::ctempl_integral;

 protected:
  void place(bigop_parts& parts, const integral_measures& m) const override;
};

// A lower limit under the sign.
class ctempl_int_under_box final : public ctempl_integral {
 public:
  using ctempl_integral::ctempl_integral;

 protected:
  void place(bigop_parts& parts, const integral_measures& m) const override;
};

// Limits under and over the sign.
class ctempl_int_under_over_box final : public ctempl_integral {
 public:
  using ctempl_integral::ctempl_integral;

 protected:
  void place(bigop_parts& parts, const integral_measures& m) const override;
};

extern const ctempl_int_box ctempl_int_box_behaviour;
extern const ctempl_int_sub_box ctempl_int_sub_box_behaviour;
extern const ctempl_int_sub_super_box ctempl_int_sub_super_box_behaviour;
extern const ctempl_int_under_box ctempl_int_under_box_behaviour;
extern const ctempl_int_under_over_box ctempl_int_under_over_box_behaviour;
