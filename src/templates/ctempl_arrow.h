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

// Which slots a labelled arrow carries: the slot below the arrow comes first.
enum class arrow_labels : std::uint8_t { under, over, under_and_over };

// Arrows that grow with a small text written above them, below them or both (ids 40-42). The
// arrow is as long as the text plus an extra length at each end; the template's baseline runs
// through the arrow's middle.
class ctempl_labelled_arrow : public ctempl {
 public:
  constexpr ctempl_labelled_arrow(std::uint32_t id, arrow_labels labels)
      : ctempl(4, 4), id_(id), labels_(labels) {}

  // The slot(s) and the arrow of the code; null for a code the template does not list.
  ceq_ptr create(std::int32_t arrow_code) const;
  // The template at the current size level, its labels at the script level of it and the arrow
  // at the operator level of it; the caret goes into the first slot (the one below the arrow).
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t arrow_code) const;

  void layout(ceqn& eqn, ceq* node) const override;
  // The slots at the script level of the level, the arrow reset to the level.
  void set_size_level(ceq* node, std::uint32_t level) const override;
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
  // The second alignment value follows the id when it is not 0.
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;

 private:
  bool has_under() const { return labels_ != arrow_labels::over; }
  bool has_over() const { return labels_ != arrow_labels::under; }

  std::uint32_t id_;
  arrow_labels labels_;
};

// Where an arrow stands against the one slot it marks.
enum class arrow_placement : std::uint8_t { under, over, center };

// An arrow under, over or through one slot (ids 43, 44, 63), as long as the slot plus the head
// and tail overhangs.
class ctempl_slot_arrow : public ctempl {
 public:
  constexpr ctempl_slot_arrow(std::uint32_t id, arrow_placement placement)
      : ctempl(0, 0), id_(id), placement_(placement) {}

  // The slot and the arrow of the code; null for a code the template does not list.
  ceq_ptr create(std::int32_t arrow_code) const;
  // The template and its slot at the current size level, the arrow at the operator level of it;
  // the caret goes into the slot.
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t arrow_code) const;

  void layout(ceqn& eqn, ceq* node) const override;
  // The slot at the level, the arrow reset to it.
  void set_size_level(ceq* node, std::uint32_t level) const override;
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
  // The second alignment value follows the id when it is not 0.
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;

 private:
  std::uint32_t id_;
  arrow_placement placement_;
};

class ctempl_arrow_under_over_box final : public ctempl_labelled_arrow {
 public:
  using ctempl_labelled_arrow::ctempl_labelled_arrow;
};

class ctempl_arrow_under_box final : public ctempl_labelled_arrow {
 public:
  using ctempl_labelled_arrow::ctempl_labelled_arrow;
};

class ctempl_arrow_over_box final : public ctempl_labelled_arrow {
 public:
  using ctempl_labelled_arrow::ctempl_labelled_arrow;
};

class ctempl_underarrow final : public ctempl_slot_arrow {
 public:
  using ctempl_slot_arrow::ctempl_slot_arrow;
};

class ctempl_overarrow final : public ctempl_slot_arrow {
 public:
  using ctempl_slot_arrow::ctempl_slot_arrow;
};

class ctempl_centerarrow final : public ctempl_slot_arrow {
 public:
  using ctempl_slot_arrow::ctempl_slot_arrow;
};

extern const ctempl_arrow_under_over_box ctempl_arrow_under_over_box_behaviour;
extern const ctempl_arrow_under_box ctempl_arrow_under_box_behaviour;
extern const ctempl_arrow_over_box ctempl_arrow_over_box_behaviour;
extern const ctempl_underarrow ctempl_underarrow_behaviour;
extern const ctempl_overarrow ctempl_overarrow_behaviour;
extern const ctempl_centerarrow ctempl_centerarrow_behaviour;
