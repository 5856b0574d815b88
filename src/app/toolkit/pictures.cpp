/*
 * Copies core canvases into Qt images row by row, adding the alpha byte to each visible pixel. The
 * icon is assembled from opaque copies drawn at several scales.
 */
#include "toolkit/pictures.h"

#include "resources/app_icon.h"

QImage CanvasImage(const oberbeck::PixelCanvas& canvas) {
  QImage image(canvas.Width(), canvas.Height(), QImage::Format_RGB32);
  for (int y = 0; y < canvas.Height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < canvas.Width(); ++x) line[x] = 0xFF000000u | canvas.Pixel(x, y);
  }
  return image;
}

QPixmap TransparentPixmap(const oberbeck::PixelCanvas& canvas) {
  QImage image(canvas.Width(), canvas.Height(), QImage::Format_ARGB32);
  // Pixels of this colour vanish wherever they stand, inside the figure too. The canvas needs at
  // least one row and one column for this read.
  const oberbeck::Color ground = canvas.Pixel(0, canvas.Height() - 1);
  for (int y = 0; y < canvas.Height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < canvas.Width(); ++x) {
      const oberbeck::Color color = canvas.Pixel(x, y);
      line[x] = color == ground ? 0u : (0xFF000000u | color);
    }
  }
  return QPixmap::fromImage(image);
}

QIcon ApplicationIcon() {
  QIcon icon;
  // At 32 pixels for scale 1 these are 32, 64, 128 and 256 pixels, each drawn at its size rather
  // than enlarged from the smallest.
  for (int scale : {1, 2, 4, 8})
    icon.addPixmap(QPixmap::fromImage(CanvasImage(oberbeck::AppIcon(scale))));
  return icon;
}
