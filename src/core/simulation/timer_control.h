#pragma once
// The timers of the run (Timer1, Timer2) as the core drives them; the shell's TTimer is one.

namespace oberbeck {

// A timer as the run sees it: an interval in milliseconds and an on/off switch.
class TimerControl {
 public:
  virtual ~TimerControl() = default;
  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual unsigned Interval() const = 0;
  virtual void SetInterval(unsigned milliseconds) = 0;
};

// A timer that only keeps its settings, for runs driven tick by tick outside a window (replays,
// benchmarks, checks).
class PlainTimer : public TimerControl {
 public:
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  unsigned Interval() const override { return interval_; }
  void SetInterval(unsigned milliseconds) override { interval_ = milliseconds; }

 private:
  bool enabled_ = false;
  unsigned interval_ = 0;
};

}  // namespace oberbeck
