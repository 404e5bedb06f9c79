#include "templates/ctempl_arrow.h"

const ctempl_arrow_under_over_box ctempl_arrow_under_over_box_behaviour{4, 4};
const ctempl_arrow_under_box ctempl_arrow_under_box_behaviour{4, 4};
const ctempl_arrow_over_box ctempl_arrow_over_box_behaviour{4, 4};
const ctempl_underarrow ctempl_underarrow_behaviour{0, 0};
const ctempl_overarrow ctempl_overarrow_behaviour{0, 0};
const ctempl_centerarrow ctempl_centerarrow_behaviour{0, 0};
