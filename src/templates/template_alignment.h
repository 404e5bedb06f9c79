#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/mystring.h"
#include "model/owntext/qjf_list.h"

class ceq;

// The row alignment a template keeps as the second value of its cinfo_align, and how the text
// form carries it: an optional argument after the template id.

inline constexpr std::int32_t align_baseline = 0;
inline constexpr std::int32_t align_center = 1;
inline constexpr std::int32_t align_bottom = 2;

// The second cinfo_align value, 0 for a node without one.
std::int32_t template_alignment(const ceq* node);
// Gives the node a new cinfo_align with the alignment as its second value.
void attach_alignment(ceq* node, std::int32_t alignment);
// attach_alignment with the "ralign" setting, as a new template takes it.
void attach_ralign(ceq* node);
// The alignment of a "\T" argument list: its second item when the list has exactly two, else 0.
// Throws 2 when that item is no number.
std::int32_t read_alignment(const qjf_list& items);

// The arguments a template writes after its id: its alignment, only when it is not 0. Written
// signed, so that any value read reads back.
class alignment_argument {
 public:
  explicit alignment_argument(const ceq* node);
  std::span<const std::int32_t> items() const;

 private:
  std::array<std::int32_t, 1> value_{};
};
