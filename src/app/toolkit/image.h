#pragma once
// TImage: a picture shown unscaled at the top-left corner of its rectangle (the ruler). At device
// pixel ratios above 1 each picture pixel becomes a sharp block of device pixels (nearest
// neighbour), never a blur: the ticks keep their exact colours and stay level with the rows of the
// drawing area beside them, which is scaled the same way.

#include <QLabel>

class TImage : public QLabel {
  Q_OBJECT

 public:
  explicit TImage(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
