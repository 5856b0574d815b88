/*
 * Places itself in the parent's coordinates and reads both line colours from the palette at each
 * paint, so no colour is stored.
 */
#include "toolkit/bevel.h"

#include <QPainter>

TBevel::TBevel(const char* name, const QRect& rect, QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(name));
  setGeometry(rect);
}

void TBevel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRect(0, 0, 1, height()), palette().color(QPalette::Dark));
  painter.fillRect(QRect(1, 0, 1, height()), palette().color(QPalette::Light));
}
