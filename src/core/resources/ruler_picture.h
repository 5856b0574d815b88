#pragma once
// The centimetre ruler beside the drawing area: 50 x 508 pixels, white ground (shown transparent),
// black frame and numbers, green ticks; 10 pixels to the centimetre. Long tick n (1..50) on row
// 10n - 2 from column 1 to 31, short ticks on rows 10n + 3 (n = 0..50) from column 1 to 15, the
// numbers in a 6-pixel-high pixel font from column 35.

#include "picture/pixel_canvas.h"

namespace oberbeck {

constexpr int kRulerWidth = 50;
constexpr int kRulerHeight = 508;

PixelCanvas RulerPicture();

}  // namespace oberbeck
