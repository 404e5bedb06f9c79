#pragma once

#include <cstdint>

#include "core/mystring.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/qjf_list.h"
#include "templates/ctempl.h"

class ceq;
class ceqn;
class ceqn_do_info;
class ceqn_edit_state;
class ceqn_export_mgr;
class ceqn_import_mgr;

// Roots: a radical sign around a radicand, on its left or mirrored on its right, with or without
// an index. The sign's size routine sizes the sign and puts the radicand inside it; the template
// places the index at the sign's notch and stands in its row by its alignment (the second
// alignment value: 0 baseline, 1 centre, 2 bottom).
class ctempl_root : public ctempl {
 public:
  enum class sign_side : std::uint8_t { left, right };

  constexpr ctempl_root(std::uint32_t id, sign_side side, bool with_index)
      : ctempl(8, 8, with_index ? ctempl_size_rule::radicand_index_symbol : ctempl_size_rule::box_and_symbol),
        id_(id),
        side_(side),
        with_index_(with_index) {}

  // The radicand, the index when the root has one, and the sign; the alignment comes from
  // "ralign".
  ceq_ptr create() const;
  // The template, radicand and sign at the current size level, the index at the script size of
  // it; the caret and a kept selection go into the radicand.
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info) const;

  void layout(ceqn& eqn, ceq* node) const override;
  // "{", the radicand, the index, the sign as "\V", "}"; the argument list must hold the
  // alignment.
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
  // The argument list always carries the alignment.
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;

 private:
  // Sizes the sign around the radicand by the sign's side.
  void fit_sign(ceqn& eqn, ceq* sign, ceq* radicand) const;
  void place_index(ceqn& eqn, const ceq* node, ceq* radicand, ceq* index, ceq* sign) const;

  std::uint32_t id_;
  sign_side side_;
  bool with_index_;
};

// Square root (id 11).
class ctempl_sqrt final : public ctempl_root {
 public:
  using ctempl_root::ctempl_root;
};

// Root with an index (id 12).
class ctempl_root_of final : public ctempl_root {
 public:
  using ctempl_root::ctempl_root;
};

// Square root with the sign on the right (id 61).
class ctempl_rsqrt final : public ctempl_root {
 public:
  using ctempl_root::ctempl_root;
};

// Root with an index and the sign on the right (id 62).
class ctempl_rroot_of final : public ctempl_root {
 public:
  using ctempl_root::ctempl_root;
};

extern const ctempl_sqrt ctempl_sqrt_behaviour;
extern const ctempl_root_of ctempl_root_of_behaviour;
extern const ctempl_rsqrt ctempl_rsqrt_behaviour;
extern const ctempl_rroot_of ctempl_rroot_of_behaviour;
