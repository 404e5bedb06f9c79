#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ceqn_editor;

// "Other Size": a free font size typed in one of the size bar's units and read as points. The
// box starts with the editor's current size in points; without an editor it starts empty and the
// dialog does nothing.
class other_size_dialog_model {
 public:
  static constexpr std::string_view range_message = "Please enter a value between 0~127";
  static constexpr double max_points = 127;
  // The size the box falls back to when a typed size is out of range.
  static constexpr double reset_points = 12;

  explicit other_size_dialog_model(ceqn_editor* editor);

  const std::string& text() const { return text_; }
  // The chosen entry of size_bar_units.
  int unit_index() const { return unit_index_; }

  // The box's text changed: a size above 127 points or below 0 shows the range message and the
  // box takes 12 points in the chosen unit. True when the box was reset.
  bool edit(std::string_view text);
  // Another unit: the box's value is written again in it.
  void choose_unit(int index);
  // The box lost the focus: the editor's current size becomes the box's size.
  void leave_box();
  // The box's size in points; none without an editor.
  std::optional<float> result() const;

 private:
  std::int32_t unit() const;
  double points() const;
  std::string text_in_unit(double points) const;

  ceqn_editor* editor_;
  std::string text_;
  int unit_index_ = 0;
  // The size as last typed, in points: a change of unit writes it, not the rounded text, so
  // that going through the units and back brings the typed size back.
  double kept_points_ = 0;
};
