#include "templates/ctempl_script.h"

const ctempl_subscript_superscript ctempl_subscript_superscript_behaviour{0, 8, ctempl_size_rule::two_scripts};
const ctempl_subscript ctempl_subscript_behaviour{0, 8, ctempl_size_rule::script_level};
const ctempl_superscript ctempl_superscript_behaviour{0, 8, ctempl_size_rule::script_level};
