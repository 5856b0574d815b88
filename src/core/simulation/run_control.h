#pragma once
// Run control: the start sequence, the run tick with its stopwatch, the stop with the offer of the
// reading, the five-second hold and the return of the load to rest.
//
// States: idle (Running false, button "Пуск" enabled, both timers off), run (Running, "Стоп",
// Timer1 on), hold (button disabled, Timer2 on at 5000 ms), return (Timer2 on at 10 ms).

#include <cstdint>
#include <string>

#include "picture/oberbek.h"
#include "simulation/admission.h"
#include "simulation/state.h"
#include "simulation/timer_control.h"

namespace oberbeck {

// What the run needs of the main window.
class RunControls {
 public:
  virtual ~RunControls() = default;
  virtual void SetButtonCaption(const std::string& caption) = 0;  // BitBtn1
  virtual void SetButtonEnabled(bool enabled) = 0;                // BitBtn1
  virtual void SetClockCaption(const std::string& caption) = 0;   // Label2, the stopwatch
  virtual TimerControl& RunTimer() = 0;                           // Timer1
  virtual TimerControl& HoldTimer() = 0;                          // Timer2, hold and return
  virtual void PaintScene() = 0;                                  // PaintBox1Paint
  virtual void OfferResult() = 0;  // shows WriteOK modally and returns when it closes
  // After a tick's clock and path are computed, before the picture is painted, with the state as it
  // was before the tick: where the sound cue is decided (simulation/marker_cue.h).
  virtual void TickComputed(const SimulationState& before) { (void)before; }
};

class RunControl {
 public:
  // The run reads r, m and h from the grid's texts.
  RunControl(SimulationState& state, TOberbek& model, RunControls& controls, const GridModel& grid);

  // The press of Start/Stop: the admission and the start sequence while no run is in progress,
  // otherwise the stop sequence. Exceptions of the conversions propagate.
  void BitBtn1Click(AdmissionControls& inputs);

  // The run tick: 0.01 s more on the stopwatch, the path, the picture while the path is < 0.43 m.
  void Timer1Timer();

  // The hold's end (interval 5000) or one return step (interval 10).
  void Timer2Timer();

  // The load's displacement during the return, in pixels.
  std::int32_t ReturnPos = 0;

 private:
  void StartSequence();
  void StopSequence();

  SimulationState& state_;
  TOberbek& model_;
  RunControls& controls_;
  const GridModel& grid_;
};

}  // namespace oberbeck
