/*
 * Defines the character behaviour object, visible to other sources through the header's extern
 * declaration.
 */
#include "model/celem_char.h"

const celem_char celem_char_behaviour;
