/*
 * Supplies the fixed data of three alignment dialogs, reads and stores their defaults, and filters
 * typed numbers. alignment_dialog hands out a descriptor, whose key then leads default_alignment
 * and make_default_alignment to the stored setting. The descriptors are constants, so lasting
 * changes go through the profile or engine passed in.
 */
#include "app/dialogs/alignment_dialogs.h"

#include <array>
#include <string>

namespace {

constexpr std::array<std::string_view, 6> fence_labels = {
    "Baseline aligned\nHeight balanced", "Baseline aligned\nHeight adjusted", "Center aligned\nHeight adjusted",
    "Baseline aligned\nHeight semi-fixed", "Center aligned\nHeight semi-fixed", "Baseline aligned\nHeight fixed",
};
constexpr std::array<std::string_view, 3> template_labels = {"Baseline", "Center", "Bottom"};
constexpr std::array<std::string_view, 2> largeop_labels = {"Baseline", "Center"};

const alignment_dialog_kind fence_kind{"Fence Alignment", fence_labels, 2, "valign", 2, 2, true, {}};
const alignment_dialog_kind template_kind{
    "Vertical Alignment for Templates", template_labels, 0, "ralign", 0, 0, false, {}};
const alignment_dialog_kind largeop_kind{"Large Operator Alignment", largeop_labels, 0, "lopalign", 0, std::nullopt,
                                         false,
                                         "Multi-lined box is always Center-aligned, regardless of the above setting."};

}  // namespace

const alignment_dialog_kind& alignment_dialog(alignment_dialog_id id) {
  switch (id) {
    case alignment_dialog_id::fence:
      return fence_kind;
    case alignment_dialog_id::template_alignment:
      return template_kind;
    case alignment_dialog_id::large_operator:
      // A value outside the enumeration also ends up with the large operator descriptor.
      break;
  }
  return largeop_kind;
}

bool make_default_alignment(platform::profile& profile, platform::app_settings& engine, const alignment_dialog_kind& kind,
                            std::int32_t checked) {
  // With checked at -1 the fence dialog stores 2 and the template dialog 0, while the large
  // operator dialog stores nothing and still reports success.
  std::optional<std::int32_t> value = kind.unchecked_default;
  if (checked >= 0) value = checked;
  if (!value) return true;
  if (kind.key == "ralign") return engine.set(profile, kind.key, *value);
  return profile.write_int(platform::settings_section, kind.key, *value);
}

std::int32_t default_alignment(const platform::profile& profile, const alignment_dialog_kind& kind) {
  return profile.get_int(platform::settings_section, kind.key, kind.key_default);
}

std::int32_t line_gap_entry(std::uint32_t size_index) {
  switch (size_index) {
    case 1:
    case 2:
    case 4:
    case 9:
    case 10:
      return 66;
    default:
      return 65;
  }
}

std::string filter_signed_digits(std::string_view text, int& caret, bool allow_sign) {
  std::string kept;
  int new_caret = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Testing kept rather than i lets a minus lead after dropped characters: "a-5" gives "-5", but
    // "5-3" gives "53".
    const bool keep = (c >= '0' && c <= '9') || (allow_sign && c == '-' && kept.empty());
    if (!keep) continue;
    kept += c;
    // Only kept characters before the caret count: "12a3" with the caret at 3 ends as "123" with
    // the caret at 2.
    if (static_cast<int>(i) < caret) ++new_caret;
  }
  caret = new_caret;
  return kept.empty() ? "0" : kept;
}
