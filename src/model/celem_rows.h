#pragma once

#include "model/celem.h"

// Rows: the box of a slot, the multi-line box and the row box.
class celem_box : public ceqn_element {};
class celem_multibox : public ceqn_element {};
class celem_rowbox : public ceqn_element {};

extern const celem_box celem_box_behaviour;
extern const celem_multibox celem_multibox_behaviour;
extern const celem_rowbox celem_rowbox_behaviour;
