#include "templates/ctempl_accent.h"

const ctempl_left_accent ctempl_left_accent_behaviour{8, 8, ctempl_size_rule::box_and_symbol};
const ctempl_upper_accent ctempl_upper_accent_behaviour{8, 8, ctempl_size_rule::box_and_symbol};
const ctempl_right_accent ctempl_right_accent_behaviour{8, 8, ctempl_size_rule::box_and_symbol};
