/*
 * Draws the whole box itself in place of the style: two frames one pixel apart, then a filled
 * strip with the caption. The strip must come last, because it is what interrupts the frame's top
 * edge behind the text.
 */
#include "toolkit/group_box.h"

#include <QFontMetrics>
#include <QPainter>

TGroupBox::TGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void TGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  const int top = metrics.height() / 2;
  // A one-pixel pen makes drawRect cover one pixel more than the given size. With a text height of
  // 16 and a box height of 100, top is 8 and frameHeight 90, so the second frame runs from row 9
  // to row 99, the last one.
  const int frameHeight = height() - top - 2;
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(QRect(0, top, width() - 2, frameHeight));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(QRect(1, top + 1, width() - 2, frameHeight));

  const QRect caption(8, 0, metrics.horizontalAdvance(title()), metrics.height());
  painter.fillRect(caption, palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}
