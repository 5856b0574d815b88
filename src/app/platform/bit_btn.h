#pragma once
// TBitBtn: a push button whose caption has its own font and colour, centred; while the button is
// disabled the caption is drawn embossed, in the button highlight colour one pixel down and right,
// then in the button shadow colour at its place.

#include <QPushButton>

class TBitBtn : public QPushButton {
  Q_OBJECT

 public:
  TBitBtn(const QString& caption, const QColor& captionColor, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor captionColor_;
};
