#pragma once

#include <span>
#include <string_view>

// A superseded stretchy-piece face and the face that replaced it.
struct superseded_font {
  std::string_view old_face;
  std::string_view new_face;
};

// In the order in which they are looked for: the first one found in a name decides.
std::span<const superseded_font> superseded_fonts();
