#include "templates/ctempl_fence.h"

const ctempl_left_right ctempl_left_right_behaviour{5, 6};
const ctempl_left ctempl_left_behaviour{5, 0, ctempl_size_rule::box_and_symbol};
const ctempl_right ctempl_right_behaviour{0, 6, ctempl_size_rule::box_and_symbol};
const ctempl_mid ctempl_mid_behaviour{8, 8};
