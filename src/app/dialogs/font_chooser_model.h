#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands/command_host.h"

// The Style menu's font chooser: a face list over the installed families, a style list and a
// size box with its list. A part the request leaves unset (the selection mixes faces, styles or
// sizes) starts without a choice; a part still without one at OK is left as the selection has it.
class font_chooser_model {
 public:
  static constexpr std::array<std::string_view, 4> styles = {"Regular", "Italic", "Bold", "Bold Italic"};
  static constexpr std::array<int, 16> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
  static constexpr int min_points = 1;
  static constexpr int max_points = 127;
  static constexpr std::string_view size_message = "Size must be a whole number between 1 and 127.";

  // A family whose name the equation's 8-bit text cannot hold is left out: it would be stored as
  // question marks, and fontconfig lists such a font under a Latin name too.
  font_chooser_model(std::vector<std::string> families, const command_dialogs::font_request& request);

  const std::vector<std::string>& families() const { return families_; }
  std::optional<std::size_t> face() const { return face_; }
  std::optional<std::size_t> style() const { return style_; }
  const std::string& size_text() const { return size_text_; }
  // The size list's entry that the box's text names.
  std::optional<std::size_t> size_entry() const;

  void choose_face(std::size_t index);
  // A typed face name chooses the family of that name (case ignored); another name chooses none.
  void type_face(std::string_view name);
  void choose_style(std::size_t index);
  void choose_size(std::size_t index);
  void type_size(std::string_view text);

  // What the dialog ended with; none when the size box holds text that is no size, which the
  // dialog answers with size_message.
  std::optional<command_dialogs::font_answer> answer() const;

 private:
  std::vector<std::string> families_;
  std::optional<std::size_t> face_;
  std::optional<std::size_t> style_;
  std::string size_text_;
};
