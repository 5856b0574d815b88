#pragma once
// TTimer: a timer as the run control expects it. The interval is kept as requested (Interval()
// returns it), but the ticks come no faster than every 10 ms, with at most one tick pending, and
// are paced by a precise timer so that a run unfolds at the speed of real time. The default
// interval is 1000 ms. Ticks are ordinary events of the event loop, also inside modal loops.

#include <QObject>
#include <QTimer>
#include <functional>

#include "simulation/timer_control.h"

class TTimer : public QObject, public oberbeck::TimerControl {
  Q_OBJECT

 public:
  explicit TTimer(QObject* parent = nullptr);

  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  unsigned Interval() const override { return interval_; }
  void SetInterval(unsigned milliseconds) override;

  // The handler of a tick (OnTimer); an exception it throws ends the tick and shows the error box.
  std::function<void()> OnTimer;

  // The shortest period the timer service delivers.
  static constexpr unsigned kShortestPeriodMs = 10;

 private:
  void Restart();

  QTimer timer_;
  unsigned interval_ = 1000;
  bool enabled_ = false;
};
