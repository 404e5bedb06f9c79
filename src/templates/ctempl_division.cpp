#include "templates/ctempl_division.h"

const ctempl_division ctempl_division_behaviour{8, 8, ctempl_size_rule::box_and_symbol};
const ctempl_division_quotient ctempl_division_quotient_behaviour{8, 8};
const ctempl_rdivision ctempl_rdivision_behaviour{8, 8, ctempl_size_rule::box_and_symbol};
const ctempl_rdivision_quotient ctempl_rdivision_quotient_behaviour{8, 8};
const ctempl_angle_division ctempl_angle_division_behaviour{8, 8, ctempl_size_rule::box_and_symbol};
