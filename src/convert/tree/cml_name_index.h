#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// The rows of a table by the names in some of its text columns, hashed once, so that a reader finds a
// name with one probe instead of comparing it with every row. The rows of one name stay in table order:
// where names repeat, the first row is the table's first.
class name_index {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // Every row under its name in each column, except `none` (a column's mark for no value).
  template <typename Row>
  name_index(std::span<const Row> table, std::initializer_list<std::string_view Row::*> columns,
             std::string_view none) {
    std::size_t capacity = 16;
    while (capacity < 2 * table.size() * columns.size()) capacity *= 2;
    slots.assign(capacity, 0);
    // The group of each named row, in table order; a row under one name in two columns counts once.
    std::vector<std::pair<std::size_t, std::size_t>> grouped;
    for (std::size_t row = 0; row < table.size(); ++row) {
      for (const auto column : columns) {
        const std::string_view name = table[row].*column;
        if (name == none) continue;
        const std::size_t group = group_made_for(name);
        if (!grouped.empty() && grouped.back() == std::pair{group, row}) continue;
        grouped.emplace_back(group, row);
        ++groups[group].count;
      }
    }
    std::size_t first = 0;
    for (name_group& group : groups) {
      group.first = first;
      first += group.count;
      group.count = 0;
    }
    rows.resize(grouped.size());
    for (const auto& [group, row] : grouped) rows[groups[group].first + groups[group].count++] = row;
  }

  // The rows named `name`, in table order.
  std::span<const std::size_t> named(std::string_view name) const {
    const std::size_t group = group_of(name);
    if (group == npos) return {};
    return std::span(rows).subspan(groups[group].first, groups[group].count);
  }

  // The row, first in table order, of the names that begin `text` and are not followed there by an ASCII
  // letter (a command word ends where its letters do), with the name's length; {npos, 0} when none.
  std::pair<std::size_t, std::size_t> first_word_at(std::string_view text) const {
    std::pair<std::size_t, std::size_t> best{npos, 0};
    const auto consider = [&](std::size_t group) {
      if (rows[groups[group].first] < best.first) best = {rows[groups[group].first], groups[group].name.size()};
    };
    // A name that is one word fits only as the text's whole leading word; the few names with more after
    // their word are each compared.
    const std::size_t word = word_length(text);
    if (word == 0) return best;
    if (const std::size_t group = group_of(text.substr(0, word)); group != npos) consider(group);
    for (const std::size_t group : tailed) {
      const std::string_view name = groups[group].name;
      if (!text.starts_with(name) || (name.size() < text.size() && is_letter(text[name.size()]))) continue;
      consider(group);
    }
    return best;
  }

 private:
  struct name_group {
    std::string_view name;
    std::size_t first;  // in rows
    std::size_t count;
  };

  static bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

  // The first byte and the letters after it; 0 for an empty text.
  static std::size_t word_length(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t length = 1;
    while (length < text.size() && is_letter(text[length])) ++length;
    return length;
  }

  // FNV-1a over the bytes of a name.
  static std::uint32_t hash_of(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
  }

  // The slot that holds the name's group, or the free slot where it would go.
  std::size_t slot_of(std::string_view name) const {
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = hash_of(name) & mask;
    while (slots[slot] != 0 && groups[slots[slot] - 1].name != name) slot = (slot + 1) & mask;
    return slot;
  }

  std::size_t group_of(std::string_view name) const { return slots[slot_of(name)] - 1; }

  // The group of a name, made when the name has none yet.
  std::size_t group_made_for(std::string_view name) {
    const std::size_t slot = slot_of(name);
    if (slots[slot] != 0) return slots[slot] - 1;
    groups.push_back({name, 0, 0});
    slots[slot] = groups.size();
    if (word_length(name) < name.size()) tailed.push_back(groups.size() - 1);
    return groups.size() - 1;
  }

  std::vector<name_group> groups;
  std::vector<std::size_t> rows;  // the rows of each group together, in table order
  std::vector<std::size_t> slots;  // group number + 1 at its hash; 0 free
  std::vector<std::size_t> tailed;  // the groups of names with more after their leading word
};
