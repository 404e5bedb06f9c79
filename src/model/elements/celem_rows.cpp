/*
 * Defines the one shared behaviour object of each row element.
 */
#include "model/elements/celem_rows.h"

const celem_box celem_box_behaviour;
const celem_multibox celem_multibox_behaviour;
const celem_rowbox celem_rowbox_behaviour;
