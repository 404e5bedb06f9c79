#pragma once

#include <cstdint>

#include "model/tree/ceq_free.h"
#include "templates/ctempl.h"

class ceq;
class ceqn;
class ceqn_do_info;
class ceqn_edit_state;
class ceqn_export_mgr;
class ceqn_import_mgr;
class mystring;

// Fences: stretchy delimiters beside a slot (a pair, a lone left or a lone right one), or a
// vertical bar between two slots. The delimiters follow the slot in the child list, the left one
// too; only the layout puts it on the left. A fence's cinfo_align holds the delimiters' alignment
// mode (first value) and their height level in steps (third value).

// Which delimiters a fence with one slot has.
enum class fence_sides : std::uint8_t { pair, left, right };

// The pair and the lone fences: the slot, then the left delimiter and/or the right one.
class ctempl_fence_sides : public ctempl {
 public:
  constexpr ctempl_fence_sides(std::int32_t left_class, std::int32_t right_class, ctempl_size_rule size_rule,
                               fence_sides sides)
      : ctempl(left_class, right_class, size_rule), sides_(sides) {}

  void layout(ceqn& eqn, ceq* node) const override;
  // "{", the slot as "\B" or "\M", one "\V" per delimiter, "}"; the argument list must hold the
  // alignment mode and may hold the height level.
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
  // The id, the alignment mode and, when not 0, the height level.
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;

 protected:
  // The template with its empty slot and a delimiter of each code (the left one first); a code no
  // fence lists gives the placeholder delimiter.
  ceq_ptr create_with(std::int32_t first_code, std::int32_t second_code) const;

 private:
  std::uint32_t id() const;

  fence_sides sides_;
};

// A delimiter on each side of the slot (id 0).
class ctempl_left_right final : public ctempl_fence_sides {
 public:
  constexpr ctempl_left_right() : ctempl_fence_sides(5, 6, ctempl_size_rule::none, fence_sides::pair) {}

  ceq_ptr create(std::int32_t left_code, std::int32_t right_code) const;
  // Inserts a new pair at the caret in the current format, its slot and delimiters too.
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t left_code,
                       std::int32_t right_code) const;
  // The left delimiter, the slot and the right delimiter at the level.
  void set_size_level(ceq* node, std::uint32_t level) const override;
};

// One delimiter left of the slot (id 1).
class ctempl_left final : public ctempl_fence_sides {
 public:
  constexpr ctempl_left() : ctempl_fence_sides(5, 0, ctempl_size_rule::box_and_symbol, fence_sides::left) {}

  ceq_ptr create(std::int32_t code) const;
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t code) const;
};

// One delimiter right of the slot (id 2).
class ctempl_right final : public ctempl_fence_sides {
 public:
  constexpr ctempl_right() : ctempl_fence_sides(0, 6, ctempl_size_rule::box_and_symbol, fence_sides::right) {}

  ceq_ptr create(std::int32_t code) const;
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t code) const;
};

// A vertical bar of one, two or three strokes between two slots (id 5), sized by the template.
class ctempl_mid final : public ctempl {
 public:
  constexpr ctempl_mid() : ctempl(8, 8) {}

  // Codes 22, 24 and 57 only; null for any other code.
  ceq_ptr create(std::int32_t bar_code) const;
  // Inserts a new middle bar at the caret in the current format; the caret goes into the first
  // slot. False for a code create refuses.
  bool insert_at_caret(ceqn_edit_state& editor, ceqn_do_info& info, std::int32_t bar_code) const;
  void layout(ceqn& eqn, ceq* node) const override;
  // Both slots and the bar at the level.
  void set_size_level(ceq* node, std::uint32_t level) const override;
  // "{", two slots, one "\V", "}"; the mode and the height level are optional.
  ceq_ptr read_body(ceqn_import_mgr& reader, const qjf_list& items,
                    std::uint32_t level) const override;
  ceq* write(ceqn_export_mgr& writer, mystring& text, ceq* node) const override;
};

extern const ctempl_left_right ctempl_left_right_behaviour;
extern const ctempl_left ctempl_left_behaviour;
extern const ctempl_right ctempl_right_behaviour;
extern const ctempl_mid ctempl_mid_behaviour;
