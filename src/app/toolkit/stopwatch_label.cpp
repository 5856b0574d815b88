#include "toolkit/stopwatch_label.h"

QLabel* NewStopwatchLabel(QWidget* parent) {
  return new TStopwatchLabel(parent);
}
