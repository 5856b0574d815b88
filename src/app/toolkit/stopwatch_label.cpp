/*
 * Allocates the label as a child of the given parent, which then owns and deletes it.
 */
#include "toolkit/stopwatch_label.h"

QLabel* NewStopwatchLabel(QWidget* parent) {
  return new StopwatchLabel(parent);
}
