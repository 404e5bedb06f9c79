#pragma once

#include <cstdint>

class ceq;

// True when the node, its later siblings or anything they hold uses the colour id: as ink, as a
// box background, on an accent, on a matrix rule line, inside a phantom or on a box template's frame.
bool is_color_used(std::uint32_t color_id, const ceq* node);
