#pragma once

#include "model/celem.h"

// Accents stacked on a character.
class celem_accent : public ceqn_element {};

extern const celem_accent celem_accent_behaviour;
