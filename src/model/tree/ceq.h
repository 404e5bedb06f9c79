#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/mychar.h"
#include "core/shared_mychar.h"
#include "core/mypoint.h"
#include "core/mypool.h"
#include "core/myrect.h"
#include "model/tree/ceq_free.h"
#include "model/tree/cinfo.h"
#include "model/tree/template_ids.h"

// Node kinds.
enum ceq_kind : std::int32_t {
  kind_box = 1,
  kind_multibox = 2,
  kind_rowbox = 3,
  kind_template = 4,
  kind_char = 5,
  kind_accent = 6,
  kind_stretchy = 7,
  kind_largeop = 8,
  kind_widesymbol = 9,
  kind_integral = 10,
  kind_mathstrut = 11,
  kind_vphantom = 12,
  kind_hphantom = 13,
  kind_align = 14,
  kind_tab = 15,
  kind_space = 16,
  kind_hfill = 17,
  kind_mathstrut_ascent = 18,
  kind_mathstrut_descent = 19,
  kind_mathstrut_h = 20,
  kind_linespace = 21,
};

// Char subtypes.
inline constexpr std::uint32_t char_text = 0;
inline constexpr std::uint32_t char_symbol = 2;
inline constexpr std::uint32_t char_wide = 3;

// Bits of ceq::flags.
inline constexpr std::uint32_t flag_explicit_level = 0x2;
inline constexpr std::uint32_t flag_explicit_style = 0x4;
inline constexpr std::uint32_t flag_explicit_class = 0x8;
inline constexpr std::uint32_t flag_explicit_face = 0x10;
inline constexpr std::uint32_t flag_explicit_point_size = 0x20;
inline constexpr std::uint32_t flag_explicit_font_style = 0x40;
inline constexpr std::uint32_t flag_explicit_color = 0x800;
inline constexpr std::uint32_t flag_new = 0x1000;
inline constexpr std::uint32_t flag_laid_out = 0x2000;
inline constexpr std::uint32_t flag_changed = 0x4000;
inline constexpr std::uint32_t flag_drawn = 0x8000;
inline constexpr std::uint32_t flag_explicit_other = 0x10000;
// With flag_drawn: the painter recorded the node's ink while it lay outside the view; the frame
// does not hold it. Clearing flag_drawn drops both.
inline constexpr std::uint32_t flag_drawn_outside_view = 0x20000;
inline constexpr std::uint32_t flag_box_line_1 = 0x40000;
inline constexpr std::uint32_t flag_box_line_2 = 0x80000;
inline constexpr std::uint32_t flag_rule_below_line = 0x100000;
inline constexpr std::uint32_t flag_rule_below_multibox = 0x200000;
inline constexpr std::uint32_t flag_back_color_given = 0x400000;
// A layout pass reached the node (cleared where a pass starts). A node takes another's flags
// without it: only a pass sets it.
inline constexpr std::uint32_t flag_visited = 0x800000;
// Explicitly formatted: automatic styling and letter runs skip such nodes.
inline constexpr std::uint32_t mask_explicit_format = 0x1007E;

// Bit of ceq::style marking a style that a format reset keeps (the fixed TeX styles 33-37).
inline constexpr std::uint32_t style_kept_on_reset = 0x20;

// A node's subtype in 16 bits, read as the 32-bit value it was set to: the unknown fence side's
// code -1 (0xFFFFFFFF) reads as before. A value outside -32768 to 32767, which only a reader's
// number can give, is kept as 32767, past every table, not as another code of the same low bits.
class ceq_subtype {
 public:
  constexpr ceq_subtype() noexcept = default;
  constexpr explicit ceq_subtype(std::uint32_t value) noexcept : value_(narrowed(value)) {}
  constexpr ceq_subtype& operator=(std::uint32_t value) noexcept {
    value_ = narrowed(value);
    return *this;
  }
  constexpr operator std::uint32_t() const noexcept {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(value_));
  }

 private:
  static constexpr std::int16_t narrowed(std::uint32_t value) noexcept {
    const auto wide = static_cast<std::int32_t>(value);
    return wide < INT16_MIN || wide > INT16_MAX ? INT16_MAX : static_cast<std::int16_t>(wide);
  }

  std::int16_t value_ = 0;
};

// Process-wide source of node ids, shared by the threads that build trees; never reset.
extern std::atomic<std::uint32_t> node_counter;

// What the last paint left of a node, which only the window keeps: its box and nudge, the ink of
// the node and all below it (over its box, as the extent), how many children it had, and whether a
// sibling's ink met its own.
struct ceq_drawn : mypool_object {
  myrect box;
  mypoint nudge;
  myrect ink;
  std::uint32_t children = 0;
  bool ink_shared = false;
  bool recorded = false;  // a paint filled the record
  bool ruled = false;     // rules below lines were drawn across the node
};

// The fields most nodes keep at their defaults, in a record made at the first set of another
// value: a char of a long text run goes without it. The paint's record lies within, so that a
// painted node makes one block, not two. While it exists it holds the node's info record, so that
// the node keeps one pointer for both.
struct ceq_rare : mypool_object {
  std::unique_ptr<ceq_info> info;
  std::int32_t value = 0;
  std::uint32_t color = 0;
  std::uint32_t back_color = 0;
  float amount = 0.0f;
  mypoint nudge;  // view units at a view rate of 3200
  ceq* next_accent = nullptr;
  ceq_drawn drawn;
  std::int32_t id = 0;
  bool has_id = false;
};

// A node's info record and rare record behind one pointer: the info record alone while the node
// has no rare record, else the rare record (the pointer's low bit set), which holds the info record.
class ceq_records {
 public:
  ceq_records() noexcept = default;
  ~ceq_records();
  ceq_records(const ceq_records&) = delete;
  ceq_records& operator=(const ceq_records&) = delete;

  ceq_info* info() const noexcept {
    return (bits_ & rare_bit) != 0 ? rare()->info.get() : reinterpret_cast<ceq_info*>(bits_);
  }
  ceq_rare* rare() const noexcept {
    return (bits_ & rare_bit) != 0 ? reinterpret_cast<ceq_rare*>(bits_ & ~rare_bit) : nullptr;
  }
  // The rare record, made at the first use; it takes over the info record.
  ceq_rare& make_rare();
  void set_info(std::unique_ptr<ceq_info> info) noexcept;
  std::unique_ptr<ceq_info> take_info() noexcept;

 private:
  static constexpr std::uintptr_t rare_bit = 1;
  static_assert(alignof(ceq_rare) > rare_bit && alignof(ceq_info) > rare_bit);

  std::uintptr_t bits_ = 0;
};

// One node of an equation tree. A node carries data only; its behaviour is found by kind and
// code. It owns its info record; the tree links are plain pointers and a subtree is freed
// with ceq_free.
class ceq : public mypool_object {
 public:
  ceq(std::int32_t kind, std::uint32_t subtype, std::uint32_t code);
  ~ceq();
  ceq(const ceq&) = delete;
  ceq& operator=(const ceq&) = delete;

  // The node factory; running out of memory throws std::bad_alloc, as every allocation does.
  static ceq_ptr create(std::int32_t kind, std::uint32_t subtype, std::uint32_t code);

  // Clears every field and links, drops the info record and gives up the id: the next ask takes a
  // new one.
  void init();
  // Inline: a layout sets flags several times on every node it passes.
  void set_flags(std::uint32_t mask, bool on) { flags = on ? flags | mask : flags & ~mask; }
  // Back to automatic format at a new size level; a kept fixed style stays explicit.
  void reset_format(std::uint32_t new_level);
  // The size-table index: integral signs at the symbol levels use the integral sizes. Inline: a
  // layout asks it several times for every node.
  std::uint32_t size_index() const {
    if (kind == kind_integral && level == 3) return 8;
    if (kind == kind_integral && level == 4) return 9;
    return level;
  }
  // At the last paint; all zero for a node never painted. Inline: a paint asks it of every node
  // it passes.
  const ceq_drawn& drawn() const { return rare() != nullptr ? rare()->drawn : never_drawn; }
  // The record a paint fills, made at its first use: a tree that is never painted (a conversion,
  // a batch run) goes without it.
  ceq_drawn& record_drawn() {
    ceq_drawn& record = (rare() != nullptr ? *rare() : make_rare()).drawn;
    record.recorded = true;
    return record;
  }
  bool has_drawn_record() const { return rare() != nullptr && rare()->drawn.recorded; }

  // The node's number, unique within the run: taken from node_counter at the first ask, not when
  // the node is built, so that the nodes never asked (nearly all) keep no room for it.
  std::int32_t id() const;

  // The kind's record (cinfo.h), or null; the node owns it. ceq_info_of and ceq_info_as read it.
  ceq_info* info() const noexcept { return records_.info(); }
  void set_info(std::unique_ptr<ceq_info> record) noexcept { records_.set_info(std::move(record)); }
  void swap_info(ceq& other) noexcept;

  // The rarely set fields: a node without its rare record answers the defaults, and setting a
  // default makes none.
  std::int32_t value() const { return rare() != nullptr ? rare()->value : 0; }
  std::uint32_t color() const { return rare() != nullptr ? rare()->color : 0; }
  std::uint32_t back_color() const { return rare() != nullptr ? rare()->back_color : 0; }
  float amount() const { return rare() != nullptr ? rare()->amount : 0.0f; }
  mypoint nudge() const { return rare() != nullptr ? rare()->nudge : mypoint(); }
  // The next accent of the char's attach-order chain.
  ceq* next_accent() const { return rare() != nullptr ? rare()->next_accent : nullptr; }
  void set_value(std::int32_t new_value) {
    if (rare() != nullptr || new_value != 0) make_rare().value = new_value;
  }
  void set_color(std::uint32_t new_color) {
    if (rare() != nullptr || new_color != 0) make_rare().color = new_color;
  }
  void set_back_color(std::uint32_t new_color) {
    if (rare() != nullptr || new_color != 0) make_rare().back_color = new_color;
  }
  void set_amount(float new_amount) {
    if (rare() != nullptr || new_amount != 0.0f) make_rare().amount = new_amount;
  }
  void set_nudge(const mypoint& new_nudge) {
    if (rare() != nullptr || !new_nudge.is_zero()) make_rare().nudge = new_nudge;
  }
  void set_next_accent(ceq* accent) {
    if (rare() != nullptr || accent != nullptr) make_rare().next_accent = accent;
  }

  // What a walk along the links reads comes first, within 48 bytes: one cache line at the pool's
  // block offsets, where the order of declaration spread it over three. The kind (1-21), size
  // level (0-10), subtype (-1 to 715) and style (at most 37, beside the flags' 24 bits) are
  // narrow: with them the node fits a 96-byte block.
  std::uint8_t kind = 0;
  std::uint8_t level = 0;
  ceq_subtype subtype;
  std::uint32_t flags : 24 = 0;
  std::uint32_t style : 8 = 0;
  std::uint32_t code = 0;
  std::int32_t baseline = 0;
  ceq* next = nullptr;
  ceq* prev = nullptr;
  ceq* parent = nullptr;
  ceq* child = nullptr;
  myrect box;
  myrect extent;

  // The character's font and measures, shared with every node that holds the same.
  const mychar& text() const noexcept { return text_.get(); }
  void set_text(const mychar& new_text) { text_.set(new_text); }
  // Changes the character through a copy that change(mychar&) edits; gives the character held after.
  template <class Change>
  const mychar& change_text(Change&& change) {
    mychar changed = text();
    change(changed);
    text_.set(changed);
    return text();
  }
  void share_text(const ceq& other) noexcept { text_ = other.text_; }
  void swap_text(ceq& other) noexcept { std::swap(text_, other.text_); }

 private:
  ceq_rare* rare() const noexcept { return records_.rare(); }
  ceq_rare& make_rare() { return records_.make_rare(); }

  // What drawn() answers without a rare record: a record no paint has filled holds the defaults.
  static inline const ceq_drawn never_drawn{};

  // Mutable for id, which makes the rare record at its first ask.
  mutable ceq_records records_;
  shared_mychar text_;
};

// The node's info record, or null for a null node.
inline ceq_info* ceq_info_of(const ceq* node) { return node == nullptr ? nullptr : node->info(); }

// The node's info record when it is of type T, else null.
template <class T>
T* ceq_info_as(const ceq* node) {
  ceq_info* const info = ceq_info_of(node);
  if constexpr (std::is_final_v<T>) {
    // A final class is matched by its exact type, without the base search of a dynamic cast.
    return info != nullptr && typeid(*info) == typeid(T) ? static_cast<T*>(info) : nullptr;
  } else {
    return dynamic_cast<T*>(info);
  }
}
