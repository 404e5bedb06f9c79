#include "templates/ctempl_root.h"

const ctempl_sqrt ctempl_sqrt_behaviour{8, 8, ctempl_size_rule::box_and_symbol};
const ctempl_root_of ctempl_root_of_behaviour{8, 8, ctempl_size_rule::radicand_index_symbol};
const ctempl_rsqrt ctempl_rsqrt_behaviour{8, 8, ctempl_size_rule::box_and_symbol};
const ctempl_rroot_of ctempl_rroot_of_behaviour{8, 8, ctempl_size_rule::radicand_index_symbol};
