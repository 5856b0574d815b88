/*
 * Lets the style draw the button without its text and paints the caption over it, and adds Enter
 * to the keys QPushButton already handles. Enter goes through click(), so connected slots see an
 * ordinary click.
 */
#include "toolkit/bit_btn.h"

#include <QKeyEvent>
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
  // Left in place, the text would also be drawn by the style, in the style's own colour, beneath
  // the caption painted below.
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
    painter.drawText(area.translated(1, 1), kFlags, caption);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawText(area, kFlags, caption);
  }
}

void TBitBtn::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // The keypad's Enter arrives with KeypadModifier set, so that bit is masked out; Ctrl+Enter and
  // the like still go to the base class.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (!enter || modifiers != Qt::NoModifier) {
    QPushButton::keyPressEvent(event);  // Space, arrows, mnemonics: as every push button
    return;
  }
  // A held key presses once, as a held Space does: Start must not turn into Stop at the repeat.
  if (!event->isAutoRepeat() && isEnabled()) click();
  // Accepted for ignored repeats too, so that a held key does not travel on to the parent.
  event->accept();
}
