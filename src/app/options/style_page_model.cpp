/*
 * Matches font names against the built-in sets and a font list, and packs the bold and italic
 * flags of a style. font_set_of turns names into a choice and font_names_of_set turns a choice
 * back into names.
 */
#include "app/options/style_page_model.h"

#include <cctype>

namespace {

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // tolower needs a value in unsigned char range, so a negative char is cast first.
    if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::int32_t font_set_of(const font_name_table& names) {
  for (std::int32_t set = 0; set < ceqn_table::font_set_count; ++set) {
    bool all = true;
    for (std::int32_t i = 0; i < ceqn_table::font_count && all; ++i) {
      all = names[static_cast<std::size_t>(i)].view() == ceqn_table::font_name_in_set(set, i);
    }
    if (all) return set;
  }
  return document_font_set;
}

font_name_table font_names_of_set(std::int32_t set, const font_name_table& document_names) {
  if (set < 0 || set >= ceqn_table::font_set_count) return document_names;
  font_name_table names;
  for (std::int32_t i = 0; i < ceqn_table::font_count; ++i) {
    names[static_cast<std::size_t>(i)] = ceqn_table::font_name_in_set(set, i);
  }
  return names;
}

std::int32_t font_entry_for(std::string_view name, std::span<const std::string> entries) {
  // With 4 entries the order tried is 1, 2, 3, 0. An empty list never enters the loop, so the
  // remainder is never taken by zero. An empty name matches the first entry tried.
  for (std::size_t step = 1; step <= entries.size(); ++step) {
    const std::size_t i = step % entries.size();
    if (starts_with_ignoring_case(entries[i], name)) return static_cast<std::int32_t>(i);
  }
  return -1;
}

void style_page_model::set_bold_italic(std::size_t row, bool bold, bool italic) {
  styles[index(row)].bits = (bold ? ceqn_style::bold : 0) | (italic ? ceqn_style::italic : 0);
}
