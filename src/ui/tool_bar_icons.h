#pragma once

#include <cstdint>

#include <QIcon>

// The main tool bar's button images, drawn by the program at 19 x 17 pixels and at twice that
// for high-density screens; a null icon for a command without an image.
QIcon tool_bar_icon(std::uint16_t command);
