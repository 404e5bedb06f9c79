/*
 * Keeps the size box's text and the size in points side by side and converts between them in the
 * chosen unit. Typing sets both, a change of unit rewrites the text from the points, and leaving
 * the box reads the text again and hands it to the editor.
 */
#include "app/dialogs/other_size_dialog_model.h"

#include "app/bars/format_controls.h"
#include "app/bars/size_bar_fields.h"
#include "app/options/unit_text.h"
#include "editing/ceqn_editor.h"
#include "model/settings/cunit.h"
#include "platform/message_box.h"

other_size_dialog_model::other_size_dialog_model(ceqn_editor* editor) : editor_(editor) {
  if (editor_ == nullptr) return;
  kept_points_ = editor_->format_point_size;
  text_ = text_in_unit(kept_points_);
}

std::int32_t other_size_dialog_model::unit() const {
  // The index needs no check here, since choose_unit refuses one outside the table.
  return size_bar_units[static_cast<std::size_t>(unit_index_)].unit;
}

// Four decimals at most, as the box first shows the size, so that no single-precision noise shows.
std::string other_size_dialog_model::text_in_unit(double points) const {
  const cunit length(cunit::pt, static_cast<float>(points));
  // The full size is passed along as the base for units relative to it.
  return format_unit_number(length.convert_to(unit(), static_cast<float>(editor_->full_size_points())), 4, unit());
}

double other_size_dialog_model::points() const {
  return editor_ == nullptr ? 0 : typed_size_points(unit(), text_, editor_->full_size_points());
}

bool other_size_dialog_model::edit(std::string_view text) {
  text_ = text;
  if (editor_ == nullptr) return false;
  kept_points_ = points();
  // Both limits are accepted, so 0 and 127 points pass without a message.
  if (kept_points_ <= max_points && kept_points_ >= 0) return false;
  platform::show_message_box(range_message);
  kept_points_ = reset_points;
  text_ = text_in_unit(kept_points_);
  return true;
}

void other_size_dialog_model::choose_unit(int index) {
  // Choosing the unit already set returns early, which leaves the text exactly as typed.
  if (editor_ == nullptr || index < 0 || index >= static_cast<int>(size_bar_units.size()) || index == unit_index_) return;
  unit_index_ = index;
  text_ = text_in_unit(kept_points_);
}

void other_size_dialog_model::leave_box() {
  if (editor_ != nullptr) editor_->set_current_size(static_cast<float>(points()), false);
}

std::optional<float> other_size_dialog_model::result() const {
  if (editor_ == nullptr) return std::nullopt;
  return static_cast<float>(points());
}
