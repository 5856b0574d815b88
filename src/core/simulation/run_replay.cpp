#include "simulation/run_replay.h"

#include "numbers/decimal_text.h"
#include "picture/oberbek.h"
#include "picture/pixel_canvas.h"
#include "simulation/dynamics.h"
#include "simulation/headless_window.h"
#include "simulation/run_control.h"

namespace oberbeck {

std::vector<TickDecision> ReplayRun(const std::string& r, const std::string& m,
                                    const std::string& h,
                                    const std::function<bool(const TickDecision&)>& goOn) {
  SimulationState state;
  state.WeightDist = StoreDouble(StrToFloat(r));
  state.LoadMass = StoreDouble(StrToFloat(m));
  state.WeightInertia = InertiaOfWeights(state.WeightDist);
  PixelCanvas canvas(369, 537, clWhite);
  TOberbek model(canvas, state);
  HeadlessWindow window(model, false);
  window.grid.SetText(GridModel::kH, h);
  RunControl run(state, model, window, window.grid);
  state.Running = true;
  // A stop at each tick, on a copy of the state: a press while running reads no field.
  HeadlessWindow stopWindow(model, false);
  stopWindow.grid.SetText(GridModel::kH, h);

  std::vector<TickDecision> decisions;
  do {
    run.Timer1Timer();
    SimulationState copy = state;
    stopWindow.offers = 0;
    RunControl stopper(copy, model, stopWindow, stopWindow.grid);
    stopper.BitBtn1Click(stopWindow);  // running: the stop sequence
    decisions.push_back({window.clock, state.ClockTime, state.LoadPath, stopWindow.offers > 0});
  } while (goOn(decisions.back()));
  return decisions;
}

}  // namespace oberbeck
