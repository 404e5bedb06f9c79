#pragma once

namespace platform {

// Marks a colour id as temporary while pasted colours are merged, and back: when any of the top
// eight bits is set they are all cleared, otherwise they are all set.
int toggle_temporary_color_id(int id);

}  // namespace platform
