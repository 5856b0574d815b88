#pragma once
// The stopwatch display (Label2): a plain label of its own class, so that a screen reader is given
// its reading with its name (accessibility/accessibility.h).

#include <QLabel>

class StopwatchLabel : public QLabel {
  Q_OBJECT

 public:
  explicit StopwatchLabel(QWidget* parent) : QLabel(parent) {}
};

// Makes a StopwatchLabel (LabelDef::create).
QLabel* NewStopwatchLabel(QWidget* parent);
