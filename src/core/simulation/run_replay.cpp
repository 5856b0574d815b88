/*
 * Plays a run tick by tick without a window and records what a stop after each tick would do.
 * ReplayRun turns the typed texts into a SimulationState and lets one RunControl advance it; after
 * each tick a second RunControl presses the button on a copy, and goOn decides whether to
 * continue. Window and NoInputs supply the controls these two need.
 */
#include "simulation/run_replay.h"

#include "numbers/decimal_text.h"
#include "picture/oberbek.h"
#include "picture/pixel_canvas.h"
#include "simulation/admission.h"
#include "simulation/dynamics.h"
#include "simulation/run_control.h"

namespace oberbeck {

namespace {

// The main window as a run sees it: the stopwatch's text, and whether a reading was offered.
class Window : public RunControls {
 public:
  explicit Window(const std::string& h) : h_(h) {}
  void SetButtonCaption(const std::string&) override {}
  void SetButtonEnabled(bool) override {}
  void SetClockCaption(const std::string& caption) override { clock = caption; }
  std::string PathFieldText() const override { return h_; }
  TimerControl& RunTimer() override { return run_; }
  TimerControl& HoldTimer() override { return hold_; }
  void PaintScene() override {}
  void OfferResult() override { offered = true; }

  std::string clock;
  bool offered = false;

 private:
  // Held by reference, so the string must outlive the Window; ReplayRun passes its own parameter.
  const std::string& h_;
  PlainTimer run_, hold_;
};

// A press of the button while running stops: the fields are not read.
class NoInputs : public AdmissionControls {
 public:
  bool RowSwitchOn(int) const override { return false; }
  std::string FieldText(InputField) const override { return {}; }
  void SetFieldRed(InputField, bool) override {}
  void ShowInputError(const std::string&) override {}
};

}  // namespace

std::vector<TickDecision> ReplayRun(const std::string& r, const std::string& m,
                                    const std::string& h,
                                    const std::function<bool(const TickDecision&)>& goOn) {
  SimulationState state;
  state.WeightDist = StoreDouble(StrToFloat(r));
  state.LoadMass = StoreDouble(StrToFloat(m));
  state.WeightInertia = InertiaOfWeights(state.WeightDist);
  PixelCanvas canvas(369, 537, clWhite);
  TOberbek model(canvas, state);
  Window window(h);
  RunControl run(state, model, window);
  // Set directly because no start is admitted here; each copy inherits it, so the button press
  // below means stop.
  state.Running = true;

  std::vector<TickDecision> decisions;
  do {
    run.Timer1Timer();
    SimulationState copy = state;
    // A new window for each tick, since offered is never reset and would stay true after the first
    // offer.
    Window stopWindow(h);
    RunControl stopper(copy, model, stopWindow);
    NoInputs none;
    stopper.BitBtn1Click(none);  // running: the stop sequence
    decisions.push_back({window.clock, state.ClockTime, state.LoadPath, stopWindow.offered});
  } while (goOn(decisions.back()));
  return decisions;
}

}  // namespace oberbeck
