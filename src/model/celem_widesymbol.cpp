/*
 * Defines the wide symbol behaviour object, shared through the header's extern declaration.
 */
#include "model/celem_widesymbol.h"

const celem_widesymbol celem_widesymbol_behaviour;
