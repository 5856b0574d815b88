#include "toolkit/label_factory.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <algorithm>
#include <cmath>

#include "toolkit/look.h"

namespace {

int TextFlags(const QLabel* label) {
  return static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
}

QSizeF TextExtent(const QLabel* label, const QFont& font) {
  const QFontMetricsF metrics(font);
  if (!label->wordWrap()) return {metrics.horizontalAdvance(label->text()), metrics.height()};
  const QRectF bounds(0, 0, label->width(), 1e6);
  return metrics.boundingRect(bounds, TextFlags(label), label->text()).size();
}

bool Fits(const QLabel* label, const QFont& font) {
  const QSizeF extent = TextExtent(label, font);
  return extent.width() <= label->width() && extent.height() <= label->height();
}

}  // namespace

QLabel* MakeLabel(QWidget* parent, const LabelDef& def) {
  QLabel* label = def.create != nullptr ? def.create(parent) : new QLabel(parent);
  label->setObjectName(QString::fromLatin1(def.name));
  label->setTextFormat(Qt::PlainText);
  label->setText(def.text);
  label->setFont(BenchFont(def.pixelSize, def.bold));
  label->setAlignment((def.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
  label->setWordWrap(def.wrapped);
  label->setGeometry(def.rect);

  QPalette palette = label->palette();
  if (def.color.isValid()) palette.setColor(QPalette::WindowText, def.color);
  if (def.background.isValid()) palette.setColor(QPalette::Window, def.background);
  label->setPalette(palette);
  label->setAutoFillBackground(!def.transparent);

  if (def.spread)
    SpreadToWidth(label, def.rect.width());
  else
    CondenseToFit(label);
  return label;
}

bool TextFits(const QLabel* label) {
  return Fits(label, label->font());
}

namespace {

// The widest stretch, from 99 down to 50 percent, at which the text fits; 0 (the font's own width)
// when it fits as it is. Half the width is the limit of what stays legible.
int FittingStretch(const QLabel* label) {
  QFont font = label->font();
  if (Fits(label, font)) return QFont::AnyStretch;
  auto fitsAt = [&](int stretch) {
    font.setStretch(stretch);
    return Fits(label, font);
  };
  // A wrapped text may need a line fewer rather than a proportionally narrower font, so it is
  // narrowed one percent at a time.
  if (label->wordWrap()) {
    int stretch = 99;
    while (stretch > 50 && !fitsAt(stretch)) --stretch;
    return stretch;
  }
  // One line narrows in proportion to the stretch, a little more where the glyphs' advances round
  // down: start at the stretch the natural width suggests, rounded up, and step one percent from
  // there. Every stretch tried costs a font engine (fontconfig), so this finds the same stretch as
  // the walk down from 99 with two tries where that takes dozens; the one it settles on is the
  // one the label is painted with.
  const qreal natural = QFontMetricsF(label->font()).horizontalAdvance(label->text());
  int stretch = std::clamp(static_cast<int>(std::ceil(100 * label->width() / natural)), 50, 99);
  if (fitsAt(stretch)) {
    while (stretch < 99 && fitsAt(stretch + 1)) ++stretch;
  } else {
    while (stretch > 50 && !fitsAt(stretch - 1)) --stretch;
    stretch = std::max(stretch - 1, 50);
  }
  return stretch;
}

// What decides a label's stretch: its text, font, rectangle and how the text is set.
QString FitKey(const QLabel* label) {
  return QStringLiteral("%1|%2|%3x%4|%5")
      .arg(label->font().key(), QString::number(TextFlags(label)), QString::number(label->width()),
           QString::number(label->height()), label->text());
}

}  // namespace

void CondenseToFit(QLabel* label) {
  // The bench repeats its labels ("r   =", "t, c", the row numbers): each is fitted once.
  static QHash<QString, int> fitted;
  const QString key = FitKey(label);
  auto known = fitted.constFind(key);
  const int stretch = known != fitted.cend() ? *known : *fitted.insert(key, FittingStretch(label));
  if (stretch == QFont::AnyStretch) return;
  QFont font = label->font();
  font.setStretch(stretch);
  label->setFont(font);
}

void SpreadToWidth(QLabel* label, int width) {
  // The words keep their natural glyphs: only the blanks between them give or take the width.
  QFont font = label->font();
  font.setStretch(QFont::Unstretched);
  font.setWordSpacing(0);
  const qreal natural = QFontMetricsF(font).horizontalAdvance(label->text());
  // How much one pixel of word spacing widens this text (the number of places it applies to).
  font.setWordSpacing(1);
  const qreal perPixel = QFontMetricsF(font).horizontalAdvance(label->text()) - natural;
  font.setWordSpacing(perPixel > 0 ? (width - natural) / perPixel : 0);
  label->setFont(font);
}
