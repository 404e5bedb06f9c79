#pragma once

// Every template behaviour class by family.
#include "templates/ctempl_accent.h"
#include "templates/ctempl_arrow.h"
#include "templates/ctempl_bigop.h"
#include "templates/ctempl_brace.h"
#include "templates/ctempl_division.h"
#include "templates/ctempl_fence.h"
#include "templates/ctempl_fraction.h"
#include "templates/ctempl_frame.h"
#include "templates/ctempl_integral.h"
#include "templates/ctempl_limit.h"
#include "templates/ctempl_lscript.h"
#include "templates/ctempl_matrix.h"
#include "templates/ctempl_root.h"
#include "templates/ctempl_script.h"
#include "templates/ctempl_slot.h"
#include "templates/ctempl_underover.h"
