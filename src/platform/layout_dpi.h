#pragma once

namespace platform {

// The resolution of layout space: one layout unit is one point.
constexpr int get_layout_dpi_x() { return 72; }
constexpr int get_layout_dpi_y() { return 72; }

}  // namespace platform
