#pragma once

#include <string>
#include <vector>

#include "core/mystring.h"

class ceq;
class ceqn;

struct tex_export_options {
  bool google_docs = false;  // n-th roots as "\sqrt[n]"
  std::int32_t function_style = 0;  // font style bits of the Function style (1 bold, 2 italic)
};

// Appends an equation tree as plain TeX between "$$" and "$$", in the dialect the TeX import
// reads. A form the dialect cannot hold is written as its content, with a warning added to
// `warnings` when given. Nothing is appended for a null root or one that is not a box.
void tex_export(mystring& out, const ceq* root, const tex_export_options& options,
                std::vector<std::string>* warnings = nullptr);

// The same for an equation, with its Function style's font bits.
void tex_export(mystring& out, const ceqn* equation, bool google_docs = false,
                std::vector<std::string>* warnings = nullptr);
