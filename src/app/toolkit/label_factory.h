#pragma once
// Labels as the bench draws them: a fixed rectangle, text at its top, left-aligned or centred, on
// one line or wrapped at word boundaries; opaque (filled with the background colour) or
// transparent. The rectangles are those of the original layout, so a text that our font sets wider
// than its rectangle is condensed until it fits, and nothing overlaps a neighbour or is lost.

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

struct LabelDef {
  const char* name = "";
  QRect rect;
  QString text;
  int pixelSize = 13;
  bool bold = false;
  bool centred = false;
  bool wrapped = false;
  bool transparent = false;
  // One line whose word spacing spreads it to the rectangle's width (SpreadToWidth) instead of a
  // text condensed to fit.
  bool spread = false;
  QColor color;       // text colour; invalid: the system's window text colour
  QColor background;  // invalid: the parent's background
  // Makes the label widget; null: a plain QLabel. (The stopwatch is a label of its own class.)
  QLabel* (*create)(QWidget* parent) = nullptr;
};

// Creates the label on `parent` with objectName `def.name`, and fits or spreads its text.
QLabel* MakeLabel(QWidget* parent, const LabelDef& def);

// The text's extent in the label's current font: its width on one line, or the height of the
// wrapped lines within the label's width.
bool TextFits(const QLabel* label);

// Condenses the label's font (QFont::setStretch) until its text fits its rectangle.
void CondenseToFit(QLabel* label);

// Adjusts the word spacing of the label's font so that its one-line text is `width` pixels wide:
// the words (the column numbers over the result cells) then stand where the layout placed them.
void SpreadToWidth(QLabel* label, int width);
