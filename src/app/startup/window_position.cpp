/*
 * Centres a window twice, before showing it and again from the event loop, using its frame size at
 * each moment.
 */
#include "startup/window_position.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

QPoint CentredTopLeft(const QRect& desktop, const QSize& outer) {
  // An outer width of 1000 on a desktop 800 wide gives -100, raised to 0, so the left edge stays
  // on the desktop.
  const int left = std::max(0, (desktop.width() - outer.width()) / 2);
  const int top = std::max(0, (desktop.height() - outer.height()) / 2);
  // A second screen's corner need not be (0, 0).
  return desktop.topLeft() + QPoint(left, top);
}

namespace {

void PlaceCentred(QWidget* window) {
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QPoint corner = CentredTopLeft(screen->geometry(), window->frameGeometry().size());
  if (window->frameGeometry().topLeft() != corner) window->move(corner);
}

}  // namespace

void ShowCentred(QWidget* window) {
  PlaceCentred(window);
  window->show();
  // Once the window manager has added its frame, the outer size is known: centre again.
  QTimer::singleShot(0, window, [window] { PlaceCentred(window); });
}
