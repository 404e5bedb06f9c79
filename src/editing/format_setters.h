#pragma once

#include <cstdint>

#include "core/mystring.h"

class ceq;
class ceqn;

// The recursive format setters the format commands apply to each selected element: each sets
// the node's children first, then the node, then marks the node for layout.
void set_font_name_deep(ceq* node, const mystring& font_name);
// The point size is relative to the element's current size (in the equation) when `relative`.
void set_point_size_deep(const ceqn& eqn, ceq* node, float size, bool relative);
// Face bits 0 make the face plain; otherwise `on` adds the bits and off removes them.
void set_face_deep(const ceqn& eqn, ceq* node, std::int32_t bits, bool on);
void set_style_deep(ceq* node, std::uint32_t style_code);
void set_size_level_deep(ceq* node, std::uint32_t level);
// Accents and matrix rule lines included; struts and marks keep their colour.
void set_color_deep(ceq* node, std::uint32_t color_index);
