#pragma once

// Every stretchy-symbol class by family.
#include "stretchy/cvariable_angle.h"
#include "stretchy/cvariable_arrow.h"
#include "stretchy/cvariable_bar.h"
#include "stretchy/cvariable_box.h"
#include "stretchy/cvariable_corner.h"
#include "stretchy/cvariable_division.h"
#include "stretchy/cvariable_fence.h"
#include "stretchy/cvariable_hbrace.h"
#include "stretchy/cvariable_integral.h"
#include "stretchy/cvariable_radical.h"
#include "stretchy/cvariable_rule.h"
#include "stretchy/cvariable_slash.h"
