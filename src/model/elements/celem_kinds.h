#pragma once

// Every element behaviour class by family. Templates (kind 4) and stretchy symbols (kind 7) have
// one class per template id and per stretchy code instead (see celem_lookup.h).
#include "model/elements/celem_accent.h"
#include "model/elements/celem_char.h"
#include "model/elements/celem_controls.h"
#include "model/elements/celem_operators.h"
#include "model/elements/celem_rows.h"
#include "model/elements/celem_widesymbol.h"

// The behaviour with the inherited bodies only, which the template and stretchy tables name for
// the classes that have none of their own.
extern const ceqn_element inherited_behaviour;
