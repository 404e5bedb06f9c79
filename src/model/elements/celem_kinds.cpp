/*
 * One shared instance of the base element class, without overrides.
 */
#include "model/elements/celem_kinds.h"

const ceqn_element inherited_behaviour;
