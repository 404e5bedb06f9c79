#include "templates/ctempl_bigop.h"

const ctempl_op_box ctempl_op_box_behaviour{1, 0};
const ctempl_op_sub_box ctempl_op_sub_box_behaviour{1, 0};
const ctempl_op_sub_super_box ctempl_op_sub_super_box_behaviour{1, 0};
const ctempl_op_under_box ctempl_op_under_box_behaviour{1, 0};
const ctempl_op_under_over_box ctempl_op_under_over_box_behaviour{1, 0};
