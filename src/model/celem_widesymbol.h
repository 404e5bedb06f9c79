/*
 * Declares the wide symbol behaviour, which takes all its bodies from ceqn_element.
 */
#pragma once

#include "model/celem.h"

// Wide symbols.
class celem_widesymbol : public ceqn_element {};

extern const celem_widesymbol celem_widesymbol_behaviour;
