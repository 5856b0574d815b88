#pragma once
// TBitBtn: a push button whose caption has its own font and colour, centred; while the button is
// disabled the caption is drawn embossed, in the button highlight colour one pixel down and right,
// then in the button shadow colour at its place. Enter (either key) presses the focused button as
// Space does, whether or not it is a dialog's default button.

#include <QPushButton>

class TBitBtn : public QPushButton {
  Q_OBJECT

 public:
  TBitBtn(const QString& caption, const QColor& captionColor, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QColor captionColor_;
};
