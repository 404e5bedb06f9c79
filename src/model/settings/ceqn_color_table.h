#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/myarray.h"
#include "model/settings/ceqn_color.h"

// Tests of find_match, combined in its mask.
inline constexpr std::uint32_t color_match_name = 0xF;
inline constexpr std::uint32_t color_match_other_id_same_name = 0xF0;
inline constexpr std::uint32_t color_match_rgb = 0xF00;
inline constexpr std::uint32_t color_match_cmyk = 0xF000;
inline constexpr std::uint32_t color_match_gray = 0xF0000;
inline constexpr std::uint32_t color_match_int_value = 0xF000000;

// An equation's colours in insertion order. New colours get ids from 128 upward.
class ceqn_color_table {
 public:
  ceqn_color_table() = default;
  ceqn_color_table(const ceqn_color_table&) = delete;
  ceqn_color_table& operator=(const ceqn_color_table&) = delete;

  std::size_t count() const { return colors_.count(); }
  bool get(std::size_t position, color_unit_t& out) const;
  // The first colour with the id; outputs are untouched when there is none.
  bool find(std::int32_t id, color_unit_t& out, std::size_t& position) const;
  bool find(std::int32_t id, color_unit_t& out) const;
  // Overwrites the colour with the same id; nothing when there is none.
  void replace(const color_unit_t& color);
  bool set_at(std::size_t position, const color_unit_t& color);
  bool remove_at(std::size_t position);
  bool remove(std::int32_t id);
  void remove_all();
  // Appends the colour as it is; false when its id is taken.
  bool add(const color_unit_t& color);
  // Gives the colour a fresh id and appends it; false when a colour with the same name and
  // the same first three components exists.
  bool add_new(color_unit_t color, std::int32_t& id);
  // The id of the first colour that passes every test the mask selects.
  bool find_match(const color_unit_t& color, std::int32_t& id, std::uint32_t mask) const;
  // True when some colour carries exactly this name.
  bool has_name(std::string_view name) const;
  bool add_builtin_colors();
  // The user default colour when it has a name and can be added, else "Normal Text".
  void add_default_color(const color_unit_t& user_default);

  std::int32_t next_id() const { return next_id_; }

 private:
  std::int32_t next_id_ = first_user_color_id;
  myarray<color_unit_t> colors_;
};
