#include "templates/ctempl_brace.h"

const ctempl_upper_horizontal ctempl_upper_horizontal_behaviour{8, 8};
const ctempl_lower_horizontal ctempl_lower_horizontal_behaviour{8, 8};
const ctempl_wide ctempl_wide_behaviour{0, 0, ctempl_size_rule::box_and_symbol};
