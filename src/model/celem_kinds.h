#pragma once

#include <cstdint>

#include "model/celem.h"

// One behaviour class per node kind; templates (kind 4) and stretchy symbols (kind 7) have one
// per template id and per stretchy code instead (see celem_lookup.h).
class celem_box : public ceqn_element {};
class celem_multibox : public ceqn_element {};
class celem_rowbox : public ceqn_element {};
class celem_char : public ceqn_element {};
class celem_accent : public ceqn_element {};
class celem_largeop : public ceqn_element {};
class celem_widesymbol : public ceqn_element {};
class celem_integral : public ceqn_element {};
class celem_mathstrut : public ceqn_element {};
class celem_vphantom : public ceqn_element {};
class celem_hphantom : public ceqn_element {};
class celem_align : public ceqn_element {};
class celem_tab : public ceqn_element {};
class celem_space : public ceqn_element {};
class celem_hfill : public ceqn_element {};
class celem_mathstrut_ascent : public ceqn_element {};
class celem_mathstrut_descent : public ceqn_element {};
class celem_mathstrut_h : public ceqn_element {};
class celem_linespace : public ceqn_element {};

// The behaviour objects, constant for the life of the program.
extern const celem_box celem_box_behaviour;
extern const celem_multibox celem_multibox_behaviour;
extern const celem_rowbox celem_rowbox_behaviour;
extern const celem_char celem_char_behaviour;
extern const celem_accent celem_accent_behaviour;
extern const celem_largeop celem_largeop_behaviour;
extern const celem_widesymbol celem_widesymbol_behaviour;
extern const celem_integral celem_integral_behaviour;
extern const celem_mathstrut celem_mathstrut_behaviour;
extern const celem_vphantom celem_vphantom_behaviour;
extern const celem_hphantom celem_hphantom_behaviour;
extern const celem_align celem_align_behaviour;
extern const celem_tab celem_tab_behaviour;
extern const celem_space celem_space_behaviour;
extern const celem_hfill celem_hfill_behaviour;
extern const celem_mathstrut_ascent celem_mathstrut_ascent_behaviour;
extern const celem_mathstrut_descent celem_mathstrut_descent_behaviour;
extern const celem_mathstrut_h celem_mathstrut_h_behaviour;
extern const celem_linespace celem_linespace_behaviour;

// The behaviour with the inherited bodies only, which the template and stretchy tables name for
// the classes that have none of their own.
extern const ceqn_element inherited_behaviour;
