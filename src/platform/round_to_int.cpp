#include "platform/round_to_int.h"

namespace platform {

int round_to_int(float value) { return static_cast<int>(value + 0.5f); }

}  // namespace platform
