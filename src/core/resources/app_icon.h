#pragma once
// The application icon: a 16-colour sketch of the apparatus on a black ground (ground line, half
// disc with an upright and a block, pulley, thread, load), 32 x 32 pixels. Larger sizes are the same
// drawing scaled by a whole factor, pixel for pixel.

#include "picture/pixel_canvas.h"

namespace oberbeck {

constexpr int kIconSize = 32;

// The icon at 32 * scale pixels square (scale >= 1).
PixelCanvas AppIcon(int scale = 1);

}  // namespace oberbeck
