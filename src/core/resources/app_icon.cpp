#include "resources/app_icon.h"

#include <algorithm>

namespace oberbeck {

namespace {

// The 32 x 32 sketch. Colours from the standard 16-colour palette: blue for the apparatus, grey
// for the blocks and the load, silver (light grey) for the thread.
PixelCanvas BaseIcon() {
  PixelCanvas c(kIconSize, kIconSize, clBlack);
  // Ground line along the bottom edge.
  c.FillRect({0, 31, 32, 32}, clBlue);
  // Half disc standing on the ground line at the left: centre on row 31, column 10, radius ~9.5.
  for (int y = 21; y <= 30; ++y)
    for (int x = 0; x < 21; ++x)
      if ((x - 10) * (x - 10) + (y - 31) * (y - 31) <= 90) c.SetPixel(x, y, clBlue);
  // Thin upright from the disc's top, carrying a small grey block.
  c.FillRect({10, 12, 11, 22}, clBlue);
  c.FillRect({8, 9, 13, 12}, clGray);
  // Pulley at the top right: a blue ring on its axle.
  c.Pen.Color = clBlue;
  c.Brush.Color = clBlack;
  c.Ellipse(23, 2, 30, 9);
  c.SetPixel(26, 5, clBlue);
  // Thread from the disc's left foot up over the pulley and down its right side to the load.
  c.Pen.Color = clSilver;
  c.MoveTo(1, 30);
  c.LineTo(23, 1);
  c.LineTo(28, 1);
  c.LineTo(30, 3);
  c.LineTo(30, 19);
  // The load at the right edge and a small block on the ground line below it.
  c.FillRect({28, 19, 32, 24}, clGray);
  c.FillRect({27, 29, 32, 31}, clGray);
  return c;
}

}  // namespace

PixelCanvas AppIcon(int scale) {
  const PixelCanvas base = BaseIcon();
  scale = std::max(scale, 1);
  if (scale == 1) return base;
  PixelCanvas big(kIconSize * scale, kIconSize * scale, clBlack);
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x)
      big.FillRect({x * scale, y * scale, (x + 1) * scale, (y + 1) * scale}, base.Pixel(x, y));
  return big;
}

}  // namespace oberbeck
