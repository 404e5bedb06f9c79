#pragma once

#include "templates/ctempl.h"

// A matrix: columns of cells with rule lines between them.
class ctempl_matrix final : public ctempl {
 public:
  using ctempl::ctempl;
  // The first cell of the first column.
  ceq* main_child(ceq* node) const override;
};

extern const ctempl_matrix ctempl_matrix_behaviour;
