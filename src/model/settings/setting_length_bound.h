#pragma once

#include "model/settings/cunit.h"

// Sizes and spacings that an equation takes from a document or a settings file are held within
// what any real document uses, so that layout arithmetic on them stays far inside the int range:
// 10,000 pt for a length, 10,000 for a percentage or a plain number.
cunit bounded_setting_length(const cunit& length);
