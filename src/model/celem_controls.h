/*
 * Gives each kind of invisible element its own type and one constant behaviour object. The classes
 * are empty, so they differ in type only and take their bodies from ceqn_element; a kind that
 * needs its own behaviour gets it by overriding in its class.
 */
#pragma once

#include "model/celem.h"

// Invisible elements: alignment marks, tabs, spaces, fills, struts, phantoms and line spaces.
class celem_align : public ceqn_element {};
class celem_tab : public ceqn_element {};
class celem_space : public ceqn_element {};
class celem_hfill : public ceqn_element {};
class celem_mathstrut : public ceqn_element {};
class celem_mathstrut_ascent : public ceqn_element {};
class celem_mathstrut_descent : public ceqn_element {};
class celem_mathstrut_h : public ceqn_element {};
class celem_vphantom : public ceqn_element {};
class celem_hphantom : public ceqn_element {};
class celem_linespace : public ceqn_element {};

// Namespace-scope constants are private to their source by default, so the source that defines
// these objects needs the extern declarations in view.
extern const celem_align celem_align_behaviour;
extern const celem_tab celem_tab_behaviour;
extern const celem_space celem_space_behaviour;
extern const celem_hfill celem_hfill_behaviour;
extern const celem_mathstrut celem_mathstrut_behaviour;
extern const celem_mathstrut_ascent celem_mathstrut_ascent_behaviour;
extern const celem_mathstrut_descent celem_mathstrut_descent_behaviour;
extern const celem_mathstrut_h celem_mathstrut_h_behaviour;
extern const celem_vphantom celem_vphantom_behaviour;
extern const celem_hphantom celem_hphantom_behaviour;
extern const celem_linespace celem_linespace_behaviour;
