#include "templates/ctempl_matrix.h"

#include "model/ceq.h"

const ctempl_matrix ctempl_matrix_behaviour{8, 8};

ceq* ctempl_matrix::main_child(ceq* node) const {
  if (node == nullptr || node->child == nullptr) return nullptr;
  return node->child->child;
}
