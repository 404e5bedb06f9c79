#include "templates/ctempl_integral.h"

const ctempl_int_box ctempl_int_box_behaviour{1, 0};
const ctempl_int_sub_box ctempl_int_sub_box_behaviour{1, 0};
const ctempl_int_sub_super_box ctempl_int_sub_super_box_behaviour{1, 0};
const ctempl_int_under_box ctempl_int_under_box_behaviour{1, 0};
const ctempl_int_under_over_box ctempl_int_under_over_box_behaviour{1, 0};
