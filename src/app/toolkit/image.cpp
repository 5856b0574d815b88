/*
 * Paints the label's pixmap itself at the origin instead of using QLabel's drawing, and paints
 * nothing while no picture is set.
 */
#include "toolkit/image.h"

#include <QPainter>

TImage::TImage(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TImage::paintEvent(QPaintEvent*) {
  const QPixmap picture = pixmap();
  if (picture.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawPixmap(0, 0, picture);
}
