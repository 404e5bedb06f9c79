#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "convert/tree/cml_warning.h"
#include "model/tree/ceq_free.h"

using tex_tree = ceq_ptr;

struct tex_import_result {
  tex_tree root;           // the built tree; after a recovered syntax error, what was kept
  std::string error;       // why the import failed; empty on success
  std::size_t position = 0;  // byte of the input where the first syntax error was met
  CMlWarning warnings;       // each control word the dialect does not know, read as its letters
};

// Reads TeX text (math between dollar signs; nothing before the first "$" is read) into a tree
// of model nodes with their size levels set from level 0. True when the whole text was read;
// false, with the reason, when the text has no math, ends inside it, or when a syntax error made
// the parser drop part of it (the root then holds what was kept, so a caller may still use it).
bool tex_import(std::string_view text, tex_import_result& result);

// The text as the parser sees it: every "\sqrt[n]" rewritten to "\root{n}\of".
std::string tex_rewrite_root_indices(std::string_view text);
