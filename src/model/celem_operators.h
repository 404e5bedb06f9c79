#pragma once

#include "model/celem.h"

// Large operators and integral signs.
class celem_largeop : public ceqn_element {};
class celem_integral : public ceqn_element {};

extern const celem_largeop celem_largeop_behaviour;
extern const celem_integral celem_integral_behaviour;
