#pragma once
// Placing the main window centred on the desktop.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The outer top-left corner that centres a window of outer size `outer` on `desktop`: half the
// free space on each side, the remainder dropped, and never left of or above the desktop's corner.
QPoint CentredTopLeft(const QRect& desktop, const QSize& outer);

// Shows the window centred on its screen. The frame's size is known only once the window system
// has framed the window, so the window is placed again when it is.
void ShowCentred(QWidget* window);
