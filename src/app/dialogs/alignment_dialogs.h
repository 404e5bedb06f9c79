#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/app_settings.h"
#include "platform/profile.h"

// The three alignment dialogs of one family: their radio buttons, factory value and the
// "DIVevedav" key where "&Make Default" keeps the default for new templates.
struct alignment_dialog_kind {
  std::string_view caption;
  std::span<const std::string_view> labels;
  std::int32_t factory;
  std::string_view key;
  std::int32_t key_default;
  // What "&Make Default" writes with no choice checked; none writes nothing.
  std::optional<std::int32_t> unchecked_default;
  bool has_use_default;  // the fence dialog's "&Use Default"
  std::string_view note;
};

enum class alignment_dialog_id { fence, template_alignment, large_operator };
const alignment_dialog_kind& alignment_dialog(alignment_dialog_id id);

// "&Make Default" with the checked value (-1 for none). The template dialog's key is also the
// engine's default for new templates, which changes with it.
bool make_default_alignment(platform::profile& profile, platform::app_settings& engine, const alignment_dialog_kind& kind,
                            std::int32_t checked);
// "&Use Default": the stored default.
std::int32_t default_alignment(const platform::profile& profile, const alignment_dialog_kind& kind);

// The line-spacing dialog's gap entry: 66 (between lines of smaller boxes) for the size indexes
// 1, 2, 4, 9 and 10, else 65.
std::int32_t line_gap_entry(std::uint32_t size_index);

// A shift box keeps one leading minus sign and the digits; an emptied box shows "0". `caret` is
// moved to its place among the kept characters.
std::string filter_signed_digits(std::string_view text, int& caret, bool allow_sign);
