/*
 * Defines the shared behaviour objects of the two radical signs.
 */
#include "stretchy/cvariable_radical.h"

const cvariable_sqrt cvariable_sqrt_behaviour;
const cvariable_rsqrt cvariable_rsqrt_behaviour;
