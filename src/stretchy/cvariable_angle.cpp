/*
 * Defines the shared, immutable behaviour objects of the two angle brackets.
 */
#include "stretchy/cvariable_angle.h"

const cvariable_langle cvariable_langle_behaviour;
const cvariable_rangle cvariable_rangle_behaviour;
