#pragma once

#include "templates/ctempl_script_base.h"

// Scripts on the left of their base, the nearest suitable element after them in the row. Each
// lays its base out first: the row reaches the base only after the script.
class ctempl_lsubscript_lsuperscript final : public ctempl_script_base {
 public:
  using ctempl_script_base::ctempl_script_base;
  void layout(ceqn& eqn, ceq* node) const override;
};

class ctempl_lsubscript final : public ctempl_script_base {
 public:
  using ctempl_script_base::ctempl_script_base;
  void layout(ceqn& eqn, ceq* node) const override;
};

class ctempl_lsuperscript final : public ctempl_script_base {
 public:
  using ctempl_script_base::ctempl_script_base;
  void layout(ceqn& eqn, ceq* node) const override;
};

extern const ctempl_lsubscript_lsuperscript ctempl_lsubscript_lsuperscript_behaviour;
extern const ctempl_lsubscript ctempl_lsubscript_behaviour;
extern const ctempl_lsuperscript ctempl_lsuperscript_behaviour;
