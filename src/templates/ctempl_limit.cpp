#include "templates/ctempl_limit.h"

const ctempl_op_sub_super ctempl_op_sub_super_behaviour{1, 0};
const ctempl_op_sub ctempl_op_sub_behaviour{1, 0};
const ctempl_op_super ctempl_op_super_behaviour{1, 0};
const ctempl_op_under_over ctempl_op_under_over_behaviour{1, 0};
const ctempl_op_under ctempl_op_under_behaviour{1, 0};
const ctempl_op_over ctempl_op_over_behaviour{1, 0};
