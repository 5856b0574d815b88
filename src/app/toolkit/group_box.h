#pragma once
// TGroupBox: a group box framed by an etched line (a shadow line with a highlight line beside it)
// whose top edge runs through the middle of the caption; the caption stands 8 pixels from the left
// on the box's background. The children are placed in the box's own coordinates.

#include <QGroupBox>

class TGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  TGroupBox(const QString& caption, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
