#pragma once

#include <cstdint>

#include <QIcon>

#include "app/commands/command_ids.h"

// The main tool bar's button images, drawn by the program at 19 x 17 pixels and at twice that
// for high-density screens; a null icon for a command without an image.
QIcon tool_bar_icon(command_id command);
