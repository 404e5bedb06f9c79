/*
 * Keeps the process-wide set of import conversions: registration replaces the whole set, and an
 * override swaps in another and restores its saved copy when it ends.
 */
#include "editing/import_conversions.h"

namespace {

import_conversions& installed() {
  static import_conversions conversions;
  return conversions;
}

}  // namespace

void register_import_conversions(const import_conversions& conversions) { installed() = conversions; }

const import_conversions& current_import_conversions() { return installed(); }

import_conversions_override::import_conversions_override(const import_conversions& replacement)
    : previous_(installed()) {
  installed() = replacement;
}

import_conversions_override::~import_conversions_override() { installed() = previous_; }
