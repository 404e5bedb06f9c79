/*
 * Declares the character behaviour, which adds nothing to what ceqn_element provides.
 */
#pragma once

#include "model/celem.h"

// Characters.
class celem_char : public ceqn_element {};

extern const celem_char celem_char_behaviour;
