#pragma once

#include <QRect>

#include "core/myrect.h"

// The Qt rectangle of a layout rectangle, whose right and bottom edges lie just outside it.
inline QRect to_qrect(const myrect& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }
