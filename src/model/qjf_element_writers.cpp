#include "model/qjf_element_writers.h"

// Node kinds join as their element writers are built.
std::span<const qjf_element_write> qjf_element_writers() { return {}; }
