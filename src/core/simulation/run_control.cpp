#include "simulation/run_control.h"

#include <cmath>

#include "numbers/decimal_constants.h"
#include "numbers/decimal_text.h"
#include "numbers/extended.h"
#include "simulation/dynamics.h"
#include "simulation/offer_rule.h"

namespace oberbeck {

namespace {

constexpr unsigned kHoldInterval = 5000;  // ms the apparatus rests after Stop
constexpr unsigned kReturnInterval = 10;  // ms per pixel of the return

}  // namespace

RunControl::RunControl(SimulationState& state, TOberbek& model, RunControls& controls)
    : state_(state), model_(model), controls_(controls) {}

void RunControl::BitBtn1Click(AdmissionControls& inputs) {
  if (state_.Running) {
    StopSequence();
  } else if (AdmitRun(inputs, state_)) {
    StartSequence();
  }
}

void RunControl::StartSequence() {
  model_.DrawCross(false);
  model_.Reset();
  state_.Running = true;
  controls_.SetButtonCaption("Стоп");
  controls_.RunTimer().SetEnabled(true);
  state_.LoadPath = 0.0;
  state_.ClockTime = 0.0;
  // The first tick at once: the stopwatch shows 0,01 and the new cross is drawn.
  Timer1Timer();
}

void RunControl::Timer1Timer() {
  const SimulationState before = state_;
  // A tick is a hundredth of a second of simulated time, however long it really took.
  state_.ClockTime = StoreDouble(state_.ClockTime + decimal::k0_01);
  state_.LoadPath = LoadPathAt(state_.ClockTime, state_.LoadMass, state_.WeightInertia);
  // The clock takes the value of its own text, so the hundredths never drift.
  const std::string text = FormatClock(state_.ClockTime, 2);
  controls_.SetClockCaption(text);
  controls_.TickComputed(before);
  // Below 0.43 m the load is drawn, one pixel per millimetre; beyond, the picture stays.
  if (state_.LoadPath < decimal::k0_43) {
    model_.SetLoadPos(static_cast<std::int32_t>(Rint(state_.LoadPath * Extended(1000))));
    controls_.PaintScene();
  }
}

void RunControl::StopSequence() {
  state_.Running = false;
  controls_.SetButtonCaption("Пуск");
  controls_.RunTimer().SetEnabled(false);
  controls_.HoldTimer().SetInterval(kHoldInterval);
  controls_.HoldTimer().SetEnabled(true);
  controls_.SetButtonEnabled(false);
  // h is read afresh and not range-tested again; a malformed text throws here, after the hold has
  // been set going.
  const Extended h = StrToFloat(controls_.PathFieldText());
  if (OffersReading(h, state_.LoadPath)) controls_.OfferResult();
}

void RunControl::Timer2Timer() {
  TimerControl& timer = controls_.HoldTimer();
  switch (timer.Interval()) {
    case kHoldInterval:
      ReturnPos = model_.GetLoadPos();
      timer.SetInterval(kReturnInterval);
      break;
    case kReturnInterval:
      ReturnPos = ReturnPos - 1;
      model_.SetLoadPos(ReturnPos);
      if (ReturnPos <= 0) {
        model_.DrawCross(false);
        model_.EraseLoad();
        model_.Reset();
        timer.SetEnabled(false);
        controls_.SetButtonEnabled(true);
      }
      controls_.PaintScene();
      break;
    default:
      break;
  }
}

}  // namespace oberbeck
