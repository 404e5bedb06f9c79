#pragma once

namespace platform {

// Layout rounding: add 0.5 and truncate toward zero. Negative values therefore round toward
// zero by up to half a unit (-1.7 -> -1), which the layouts rely on.
int round_to_int(float value);

}  // namespace platform
