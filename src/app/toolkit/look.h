#pragma once
// The bench's look: its fonts by character height in pixels and its colours by RGB.

#include <QColor>
#include <QFont>

#include "picture/pixel_canvas.h"

class QWidget;

// The family of every text on the bench: "Liberation Sans" (metrically close to the classic
// Windows sans), or the system's sans font where it is not installed.
QString BenchFontFamily();

// A bench font with the given character height in pixels (11, 13, 16 or 27), regular or bold.
QFont BenchFont(int pixelSize, bool bold = false);

// A core colour (0x00RRGGBB) as a Qt colour.
QColor ToQColor(oberbeck::Color color);

// clWindow: the system's background colour of text fields.
QColor WindowColor();

// Sets the background colour of a text field (its palette's base colour).
void SetBaseColor(QWidget* widget, const QColor& color);
