/*
 * Applies formatting commands to the equation editor and refreshes the document afterwards. Font
 * changes are packed into a font_change and count as done only when the editor accepts them.
 * Alignment and fence-height commands first climb the tree from the caret to an enclosing template
 * of the right family, and do nothing when there is none.
 */
#include "app/document/cvelmorant_doc.h"
#include "app/commands/template_families.h"
#include "editing/caction_restyle.h"
#include "model/tree/ceq_search.h"
#include "model/tree/cinfo.h"
#include "platform/codepage.h"

// The climb starts at caret_node and falls back to caret_box when that is null.
ceq* target_template(const ceqn_editor& editor, std::span<const std::uint32_t> family) {
  ceq* const start = editor.caret_node != nullptr ? editor.caret_node : editor.caret_box;
  return ceq_find_template_up(start, family);
}

// Any selector other than 1 or 2 reads the third value. A node without an alignment record gives
// 0, which looks the same as a stored 0.
std::int32_t template_align_value(const ceq* tmpl, int which) {
  const auto* const record = ceq_info_as<cinfo_align>(tmpl);
  if (record == nullptr) return 0;
  return which == 1 ? record->first : which == 2 ? record->second : record->third;
}

bool CVelmorantDoc::ApplyFontSize(double points, bool relative) {
  font_change change;
  change.point_size = static_cast<float>(points);
  change.use_size = true;
  change.size_relative = relative;
  if (!editor_.set_font(change)) return false;
  UpdateFirstView(true);
  return true;
}

bool CVelmorantDoc::ApplyFontName(std::string_view face) {
  // The length is counted in UTF-8 bytes, so "ab" is refused while a single three-byte character
  // passes.
  if (face.size() <= 2) return false;
  font_change change;
  change.font_name = mystring(platform::from_utf8(face).c_str());
  change.use_name = true;
  if (!editor_.set_font(change)) return false;
  UpdateFirstView(true);
  UpdateFormatControls();
  return true;
}

void CVelmorantDoc::SetViewRate(std::uint32_t percent) {
  editor_.set_view_rate(percent);
  // Scrolling follows the rate change so that it works with the new scale.
  editor_.scroll_to_caret();
  host().update_zoom_combo(percent);
  Refresh();
}

void CVelmorantDoc::SetFenceAlignment(std::int32_t value) {
  if (editor_.has_selection != 0 || target_template(editor_, family_fences) == nullptr) return;
  editor_.set_fence_alignment(value);
  Refresh();
}

void CVelmorantDoc::SetTemplateAlignment(std::int32_t value) {
  if (editor_.has_selection != 0 || target_template(editor_, family_aligned) == nullptr) return;
  editor_.set_template_alignment(value);
  Refresh();
}

void CVelmorantDoc::SetLargeOperatorAlignment(std::int32_t value) {
  if (editor_.has_selection != 0 || target_template(editor_, family_large_operators) == nullptr) return;
  editor_.set_largeop_alignment(value);
  Refresh();
}

void CVelmorantDoc::SetFenceHeight(std::int32_t level) {
  // Levels run from -10 to 10 inclusive; 11 is ignored, not clamped to 10.
  if (level < -10 || level > 10) return;
  ceq* const fence = target_template(editor_, family_fences);
  if (fence == nullptr) return;
  // The fence found here is passed on explicitly, and a selection does not block the command as it
  // does for the alignment setters.
  editor_.set_fence_height(fence, level);
  Refresh();
}

void CVelmorantDoc::SetHorizontalFenceHeight(std::int32_t level) {
  if (level < -10 || level > 10) return;
  ceq* const fence = target_template(editor_, family_horizontal_fences);
  if (fence == nullptr) return;
  editor_.set_fence_height(fence, level);
  Refresh();
}

void CVelmorantDoc::SetLineSpacing(std::int32_t unit_1, float value_1, std::int32_t unit_2, float value_2) {
  editor_.set_line_spacing(unit_1, value_1, unit_2, value_2);
  Refresh();
}
