#pragma once

#include <span>

#include "model/settings/ceqn_settings.h"

// Reads a settings-only text document into the record, which the reader first fills with the
// built-in defaults; a setting missing from the bytes keeps its default. On any error the answer
// is false and the record is left untouched.
bool import_settings(std::span<const char> bytes, ceqn_settings& into);
