/*
 * Lets the style draw the button without its text, then paints the caption over it in the button's
 * own colour.
 */
#include "platform/bit_btn.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

TBitBtn::TBitBtn(const QString& caption, const QColor& captionColor, QWidget* parent)
    : QPushButton(caption, parent), captionColor_(captionColor) {}

void TBitBtn::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString caption = option.text;
  // Cleared only after the copy above; otherwise the style would draw a second caption under ours.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);

  const QRect area = rect();
  constexpr int kFlags = Qt::AlignCenter | Qt::TextSingleLine;
  painter.setFont(font());
  if (isEnabled()) {
    painter.setPen(captionColor_);
    painter.drawText(area, kFlags, caption);
  } else {
    painter.setPen(palette().color(QPalette::Light));
    // The light copy goes first, so that the dark one covers it where they overlap.
    painter.drawText(area.translated(1, 1), kFlags, caption);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawText(area, kFlags, caption);
  }
}
