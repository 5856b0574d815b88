#include "toolkit/ttimer.h"

#include <algorithm>
#include <climits>

#include "errors/guard.h"

TTimer::TTimer(QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  // Qt delivers a timer's ticks one at a time: no tick of this timer arrives while its handler
  // (or an error box raised by it) is still running.
  connect(&timer_, &QTimer::timeout, this, Guarded([this] {
    if (OnTimer) OnTimer();
  }));
}

bool TTimer::Enabled() const {
  return enabled_;
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Restart();
}

void TTimer::SetInterval(unsigned milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  Restart();
}

void TTimer::Restart() {
  timer_.stop();
  // An interval of 0 keeps the timer silent, as the platform's timer does.
  if (enabled_ && interval_ != 0)
    timer_.start(static_cast<int>(std::clamp(interval_, kShortestPeriodMs, unsigned{INT_MAX})));
}
