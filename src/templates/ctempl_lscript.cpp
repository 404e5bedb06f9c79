#include "templates/ctempl_lscript.h"

const ctempl_lsubscript_lsuperscript ctempl_lsubscript_lsuperscript_behaviour{8, 0, ctempl_size_rule::two_scripts};
const ctempl_lsubscript ctempl_lsubscript_behaviour{8, 0, ctempl_size_rule::script_level};
const ctempl_lsuperscript ctempl_lsuperscript_behaviour{8, 0, ctempl_size_rule::script_level};
