#pragma once
// TBevel: a lowered vertical line, as the bench divides its parts: at its left edge one pixel
// column in the button shadow colour, right of it one in the button highlight colour, over the
// full height. The rest of its rectangle is transparent.

#include <QWidget>

class TBevel : public QWidget {
  Q_OBJECT

 public:
  TBevel(const char* name, const QRect& rect, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
