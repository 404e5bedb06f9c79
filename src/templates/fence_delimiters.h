#pragma once

#include <cstdint>

class ceq;
class ceqn;
class cvariable;

// A delimiter class's size routine: sizes the delimiter for the slot beside it, reading the
// alignment mode and height level from the delimiter's template.
using fence_fit_routine = void (*)(ceqn& eqn, ceq* delimiter, ceq* slot);

// A stretchy class that the fence templates accept as a delimiter.
struct fence_delimiter {
  std::int32_t code;
  const cvariable* behaviour;
  fence_fit_routine fit;
};

// The row of a delimiter code the fences accept; null for any other code.
const fence_delimiter* fence_delimiter_of(std::int32_t code);
// The placeholder that stands for a delimiter code no fence accepts.
const fence_delimiter& unknown_fence_delimiter();

// A vertical bar that the middle-bar template accepts: its code and number of strokes.
struct mid_bar {
  std::int32_t code;
  const cvariable* behaviour;
  std::int32_t strokes;
};

// The row of a bar code; null for any other code.
const mid_bar* mid_bar_of(std::int32_t code);
