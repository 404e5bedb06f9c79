#include "templates/template_units.h"

#include "model/ceq.h"
#include "model/ceqn.h"
#include "model/view_scale.h"

template_units::template_units(const ceqn& eqn_in, const ceq* node)
    : eqn(eqn_in),
      b(to_points(eqn_in.size(node->size_index()), static_cast<float>(eqn_in.full_size_points()))) {}

float template_units::view(std::int32_t i) const { return cunit_to_view(eqn.spacing(i), b, eqn.view_rate); }

float template_units::points(float x) const { return scale_to_view(x, eqn.view_rate); }

float template_units::value(std::int32_t i) const { return eqn.spacing(i).value(); }
