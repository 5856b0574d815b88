/*
 * Supplies fonts and colours to the widgets. The font family is looked up at the first call and
 * kept, so that call must come after the application object exists.
 */
#include "toolkit/look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

QString BenchFontFamily() {
  static const QString family = [] {
    const QString preferred = QStringLiteral("Liberation Sans");
    if (QFontDatabase::families().contains(preferred)) return preferred;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  return family;
}

QFont BenchFont(int pixelSize, bool bold) {
  QFont font(BenchFontFamily());
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

QColor ToQColor(oberbeck::Color color) {
  // Each channel is one byte: 0x00FF8000 gives red 255, green 128, blue 0.
  return QColor((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

QColor WindowColor() {
  return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

void SetBaseColor(QWidget* widget, const QColor& color) {
  // Changes a copy of the widget's own palette, so its other colours stay as they were.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, color);
  widget->setPalette(palette);
}
