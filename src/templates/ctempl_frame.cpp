#include "templates/ctempl_frame.h"

const ctempl_over ctempl_over_behaviour{0, 0, ctempl_size_rule::box_and_symbol};
const ctempl_buildrel ctempl_buildrel_behaviour{0, 0};
const ctempl_negate ctempl_negate_behaviour{0, 0, ctempl_size_rule::box_and_symbol};
const ctempl_box ctempl_box_behaviour{8, 8, ctempl_size_rule::box_and_symbol};
