/*
 * Checks whether a UTF-16 string is an XML name. The range lists are the single source of the
 * rules, and the ASCII tables are computed from them at compile time, so a change to a range
 * reaches both paths.
 */
#include "convert/tree/cml_xml_chars.h"

#include <algorithm>

namespace {

struct unit_range {
  char16_t first;
  char16_t last;
};

// NameStartChar within the Basic Multilingual Plane.
constexpr unit_range name_start_chars[] = {
    {u':', u':'},     {u'A', u'Z'},     {u'_', u'_'},     {u'a', u'z'},     {0x00C0, 0x00D6},
    {0x00D8, 0x00F6}, {0x00F8, 0x02FF}, {0x0370, 0x037D}, {0x037F, 0x1FFF}, {0x200C, 0x200D},
    {0x2070, 0x218F}, {0x2C00, 0x2FEF}, {0x3001, 0xD7FF}, {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD},
};

// What NameChar adds to NameStartChar.
constexpr unit_range more_name_chars[] = {
    {u'-', u'-'}, {u'.', u'.'}, {u'0', u'9'}, {0x00B7, 0x00B7}, {0x0300, 0x036F}, {0x203F, 0x2040},
};

// Both ends of a range are inclusive, so a single character is written as a range with equal ends.
template <std::size_t size>
constexpr bool in_ranges(const unit_range (&ranges)[size], char16_t unit) {
  return std::any_of(std::begin(ranges), std::end(ranges),
                     [unit](const unit_range& range) { return unit >= range.first && unit <= range.last; });
}

// The ranges for ASCII, unit by unit: names are nearly always ASCII.
struct ascii_name_chars {
  bool start[128] = {};
  bool name[128] = {};
};

constexpr ascii_name_chars ascii_names = [] {
  ascii_name_chars table;
  for (char16_t unit = 0; unit < 128; ++unit) {
    table.start[unit] = in_ranges(name_start_chars, unit);
    // Every start character is also a name character, so the second list holds only the additions.
    table.name[unit] = table.start[unit] || in_ranges(more_name_chars, unit);
  }
  return table;
}();

bool is_name_start_char(char16_t unit) {
  return unit < 128 ? ascii_names.start[unit] : in_ranges(name_start_chars, unit);
}

bool is_name_char(char16_t unit) {
  if (unit < 128) return ascii_names.name[unit];
  return in_ranges(name_start_chars, unit) || in_ranges(more_name_chars, unit);
}

}  // namespace

// Text after the first null is ignored. The empty test must stay first, because front() and
// begin() + 1 need at least one unit. "m:math" passes, while "1a" fails because digits are only in
// the second list. Surrogates lie outside all ranges, so a name with one fails.
bool is_xml_name(std::u16string_view name) {
  name = name.substr(0, name.find(u'\0'));
  return !name.empty() && is_name_start_char(name.front()) && std::all_of(name.begin() + 1, name.end(), is_name_char);
}
