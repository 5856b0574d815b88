#pragma once
// The program's own pictures (drawn by the core on pixel canvases) as Qt images.

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "picture/pixel_canvas.h"

// The canvas pixel for pixel, opaque.
QImage CanvasImage(const oberbeck::PixelCanvas& canvas);

// The canvas with the colour of its bottom-left pixel left out (transparent), as a picture shown
// "transparent" leaves its ground colour out.
QPixmap TransparentPixmap(const oberbeck::PixelCanvas& canvas);

// The application icon at 32 x 32 and at whole multiples of it for larger displays.
QIcon ApplicationIcon();
