#pragma once
// The main window without a screen, for running the bench where there is none: the replay of a
// run, the benchmarks of the run tick and the tests of the run control. It holds the grid's texts
// the run reads, shows the button, the stopwatch and the timers as values, and paints the scene on
// the model's own canvas when asked to.

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "grid/grid_model.h"
#include "picture/oberbek.h"
#include "simulation/admission.h"
#include "simulation/run_control.h"
#include "simulation/state.h"
#include "simulation/timer_control.h"

namespace oberbeck {

// A timer that only remembers, and tells `log` of each change ("timer1 on", "timer2 10").
class HeadlessTimer : public TimerControl {
 public:
  HeadlessTimer(std::string name, unsigned interval, std::function<void(std::string)> log)
      : name_(std::move(name)), interval_(interval), log_(std::move(log)) {}
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;
  unsigned Interval() const override { return interval_; }
  void SetInterval(unsigned milliseconds) override;

 private:
  std::string name_;
  bool enabled_ = false;
  unsigned interval_;
  std::function<void(std::string)> log_;
};

class HeadlessWindow : public RunControls, public AdmissionControls {
 public:
  // With `paint`, PaintScene draws the whole scene on the model's canvas, as the drawing area's
  // paint handler does; without, painting only counts.
  HeadlessWindow(TOberbek& model, bool paint) : model_(model), paint_(paint) {}
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;

  // What the run and the admission read: the typed texts and the switched-on row.
  GridModel grid;
  int switchedOn = 1;  // 0: none

  // What the run shows.
  std::string button = "Пуск";
  bool buttonEnabled = true;
  std::string clock = "0,00";
  int paints = 0;
  int offers = 0;
  // What the admission marks.
  std::set<InputField> red;
  std::vector<std::string> messages;

  // With keepLog, the button's, the timers' and the offer's changes in order ("button Стоп",
  // "timer1 on", "offer 4,39"); off, a long replay keeps nothing.
  bool keepLog = false;
  std::vector<std::string> log;
  HeadlessTimer timer1{"timer1", 2, [this](std::string entry) { Log(std::move(entry)); }};
  HeadlessTimer timer2{"timer2", 0, [this](std::string entry) { Log(std::move(entry)); }};

  // Called after each tick's clock and path are computed (the window's sound cue is decided there).
  std::function<void(const SimulationState& before)> onTick;

  // --- RunControls.
  void SetButtonCaption(const std::string& caption) override;
  void SetButtonEnabled(bool enabled) override;
  void SetClockCaption(const std::string& caption) override { clock = caption; }
  TimerControl& RunTimer() override { return timer1; }
  TimerControl& HoldTimer() override { return timer2; }
  void PaintScene() override;
  void OfferResult() override;
  void TickComputed(const SimulationState& before) override;

  // --- AdmissionControls.
  bool RowSwitchOn(int row) const override { return row == switchedOn; }
  void SetFieldRed(InputField field, bool isRed) override;
  void ShowInputError(const std::string& message) override { messages.push_back(message); }

 private:
  void Log(std::string entry);

  TOberbek& model_;
  bool paint_;
};

}  // namespace oberbeck
