/*
 * Defines the accent behaviour object; the header's extern declaration gives this const external
 * linkage.
 */
#include "model/celem_accent.h"

const celem_accent celem_accent_behaviour;
