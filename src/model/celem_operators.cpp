/*
 * Defines the behaviour objects for large operators and integrals, both with inherited bodies
 * only.
 */
#include "model/celem_operators.h"

const celem_largeop celem_largeop_behaviour;
const celem_integral celem_integral_behaviour;
