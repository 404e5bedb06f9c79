#pragma once

namespace platform {

// Layout rounding: add 0.5 and truncate toward zero. Negative values therefore round toward
// zero by up to half a unit (-1.7 -> -1), which the layouts rely on. Values beyond the int
// range are held at its ends and NaN counts as 0, so no setting can make the result undefined.
int round_to_int(float value);

}  // namespace platform
