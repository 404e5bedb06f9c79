#pragma once

#include "templates/ctempl_script_base.h"

// Scripts on the right of their base, the nearest suitable element before them in the row.
class ctempl_subscript_superscript final : public ctempl_script_base {
 public:
  using ctempl_script_base::ctempl_script_base;
  void layout(ceqn& eqn, ceq* node) const override;
};

class ctempl_subscript final : public ctempl_script_base {
 public:
  using ctempl_script_base::ctempl_script_base;
  void layout(ceqn& eqn, ceq* node) const override;
};

class ctempl_superscript final : public ctempl_script_base {
 public:
  using ctempl_script_base::ctempl_script_base;
  void layout(ceqn& eqn, ceq* node) const override;
};

extern const ctempl_subscript_superscript ctempl_subscript_superscript_behaviour;
extern const ctempl_subscript ctempl_subscript_behaviour;
extern const ctempl_superscript ctempl_superscript_behaviour;
