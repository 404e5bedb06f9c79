#include "templates/ctempl_fraction.h"

const ctempl_vertical_fraction ctempl_vertical_fraction_behaviour{8, 8};
const ctempl_script_vertical_fraction ctempl_script_vertical_fraction_behaviour{8, 8};
const ctempl_diagonal_fraction ctempl_diagonal_fraction_behaviour{8, 8};
const ctempl_script_diagonal_fraction ctempl_script_diagonal_fraction_behaviour{8, 8};
const ctempl_slash_fraction ctempl_slash_fraction_behaviour{8, 8};
