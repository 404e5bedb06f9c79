/*
 * Defines the one constant behaviour object of each slanted stroke.
 */
#include "stretchy/cvariable_slash.h"

const cvariable_slash cvariable_slash_behaviour;
const cvariable_backslash cvariable_backslash_behaviour;
const cvariable_cross cvariable_cross_behaviour;
