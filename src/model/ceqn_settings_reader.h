#pragma once

#include <span>

#include "model/ceqn_settings.h"

// Reads a settings-only text document into the record, which the reader first fills with the
// built-in defaults; a setting missing from the bytes, or placed after a syntax error, keeps its
// default. False when the bytes hold no readable settings block.
bool import_settings(std::span<const char> bytes, ceqn_settings& into);
