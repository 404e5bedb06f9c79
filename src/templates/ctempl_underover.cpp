#include "templates/ctempl_underover.h"

const ctempl_under_over_script ctempl_under_over_script_behaviour{0, 0, ctempl_size_rule::base_and_two_scripts};
const ctempl_under_script ctempl_under_script_behaviour{0, 0, ctempl_size_rule::base_and_script};
const ctempl_over_script ctempl_over_script_behaviour{0, 0, ctempl_size_rule::base_and_script};
const ctempl_under ctempl_under_behaviour{0, 0, ctempl_size_rule::box_and_symbol};
