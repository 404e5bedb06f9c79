#pragma once

#include <cstdint>

// How a frame style is sized around its content.
enum class box_fit_group {
  rectangle,
  circle,
  ellipse,
  corner,
  equilateral_upright,
  equilateral_sideways,
  slanted,
  pentagon,
  hexagon,
  octagon,
};

inline constexpr std::int32_t box_style_count = 37;

// The sizing rule of a style; a style outside 0-36 is sized as a rectangle.
box_fit_group box_fit_group_of(std::int32_t style);
