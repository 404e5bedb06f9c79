#pragma once

#include <span>

// The spacing code of each entry of the dialogs' TeX spacing combo, by list index.
std::span<const int> space_combo_codes();
