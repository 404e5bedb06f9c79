#pragma once

#include <cstdint>
#include <vector>

class ceq;

// The automatic styles of a row's children as a command left them. Restyling follows the order
// of the edits, so redoing a command puts them back instead of restyling its nodes again.
class row_styles {
 public:
  // Keeps the styles of the box's children (none for a null box).
  void keep(ceq* box);
  // Gives the children their kept styles and has those that changed laid out again; called once
  // the row was invalidated. Does nothing when the row no longer holds the kept children in the
  // kept order.
  void restore() const;

 private:
  struct entry {
    ceq* node;
    std::uint32_t style;
    std::uint32_t explicit_style;  // the flag_explicit_style bit
    std::int32_t function_index;
  };

  ceq* box_ = nullptr;
  std::vector<entry> entries_;
};
