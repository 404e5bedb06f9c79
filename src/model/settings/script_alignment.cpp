/*
 * Supplies the dialog labels of the script alignment modes and the profile keys for each script
 * box size.
 */
#include "model/settings/script_alignment.h"

#include <array>
#include <cstddef>

namespace {

// The position is the mode number, so reordering the labels would change what a stored mode means.
// The last one, mode 5, is completed by the shift percentage.
constexpr std::array<const char*, 6> labels = {
    "Auto alignment",
    "Force align to a Character's sub/superscript location",
    "Force align to a Template's sub/superscript location",
    "Force align Edge to the Edge of Char or Template",
    "Force align Center to the Edge of Char or Template",
    "Force align Baseline to the Edge shifted by",
};

// By script box size 0-2.
constexpr std::array<script_alignment_keys, 3> keys = {{
    {"sbalign", "sbalignval"},
    {"sbalign1", "sbalign1val"},
    {"sbalign2", "sbalign2val"},
}};

}  // namespace

std::span<const char* const> script_alignment_labels() { return labels; }

std::optional<script_alignment_keys> script_alignment_profile_keys(std::int32_t box_size) {
  // Sizes other than 0 to 2 have no keys, and the caller must test the result before using it.
  if (box_size < 0 || box_size >= static_cast<std::int32_t>(keys.size())) {
    return std::nullopt;
  }
  return keys[static_cast<std::size_t>(box_size)];
}
