// The run's own work per tick: the stopwatch, the path and the load's position, with the window
// without a screen, whose painting does nothing (the painting is measured in picture_bench.cpp),
// the same tick with the sound cue decided as the window decides it (h read from its text at every
// tick), and the tick with the scene painted. A run tick comes every 10 ms at the fastest; the
// press of Start admits the run once.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "picture/oberbek.h"
#include "picture/pixel_canvas.h"
#include "simulation/admission.h"
#include "simulation/headless_window.h"
#include "simulation/marker_cue.h"
#include "simulation/run_control.h"
#include "simulation/state.h"

namespace {

using oberbeck::GridModel;
using oberbeck::HeadlessWindow;

// Row 1 of table 1: r in its field, m in Edit8, h in Edit61.
void Type(HeadlessWindow& window, const std::string& r, const std::string& m,
          const std::string& h) {
  window.grid.SetText(GridModel::ParamIndex(1), r);
  window.grid.SetText(GridModel::kM, m);
  window.grid.SetText(GridModel::kH, h);
}

// With the cue, each tick reads h and asks the core for the cue, as the window does with the cue
// on.
void CountCues(HeadlessWindow& window, const oberbeck::SimulationState& state,
               oberbeck::MarkerCues& cues, std::int64_t& count) {
  window.onTick = [&window, &state, &cues, &count](const oberbeck::SimulationState& before) {
    if (const std::optional<oberbeck::Extended> h = oberbeck::CuePath(window.grid.H()))
      count += cues.AfterTick(*h, before, state) != oberbeck::MarkerCue::None ? 1 : 0;
  };
}

// Ticks of whole falls to 0.43 m: args are r and m in thousandths (100, 50: the worked example of
// about 700 ticks; 20, 300: the fastest fall the admitted ranges allow, about 180 ticks).
void RunTicks(benchmark::State& st, bool paint, bool cue = false) {
  const std::string r = "0," + std::to_string(1000 + st.range(0)).substr(1);
  const std::string m = "0," + std::to_string(1000 + st.range(1)).substr(1);
  oberbeck::PixelCanvas canvas(369, 537, oberbeck::clMoneyGreen);
  oberbeck::SimulationState state;
  oberbeck::TOberbek model(canvas, state);
  HeadlessWindow window(model, paint);
  oberbeck::MarkerCues cues;
  std::int64_t cueCount = 0;
  if (cue) CountCues(window, state, cues, cueCount);
  oberbeck::RunControl run(state, model, window, window.grid);
  Type(window, r, m, "0,40");
  run.BitBtn1Click(window);
  if (!state.Running) {
    st.SkipWithError("the run was not admitted");
    return;
  }
  std::int64_t falls = 0;
  for (auto _ : st) {
    run.Timer1Timer();
    if (state.LoadPath >= 0.43) {
      // The load has left the picture: the next fall starts from rest.
      state.ClockTime = 0.0;
      ++falls;
    }
    benchmark::DoNotOptimize(window.clock.data());
  }
  st.counters["ticks/fall"] = falls > 0 ? static_cast<double>(st.iterations()) / falls : 0.0;
  if (cue) st.counters["cues/fall"] = falls > 0 ? static_cast<double>(cueCount) / falls : 0.0;
}

void BM_RunTickWithoutPainting(benchmark::State& st) {
  RunTicks(st, false);
}
BENCHMARK(BM_RunTickWithoutPainting)->Args({100, 50})->Args({20, 300});

void BM_RunTickWithCue(benchmark::State& st) {
  RunTicks(st, false, true);
}
BENCHMARK(BM_RunTickWithCue)->Args({100, 50})->Args({20, 300});

void BM_RunTickPainted(benchmark::State& st) {
  RunTicks(st, true);
}
BENCHMARK(BM_RunTickPainted)->Args({100, 50})->Args({20, 300});

// The admission of a press of Start with three typed values (no run started).
void BM_AdmitRun(benchmark::State& st) {
  oberbeck::PixelCanvas canvas(369, 537, oberbeck::clMoneyGreen);
  oberbeck::SimulationState state;
  oberbeck::TOberbek model(canvas, state);
  HeadlessWindow window(model, false);
  Type(window, "0,1", "0,050", "0,40");
  for (auto _ : st) {
    benchmark::DoNotOptimize(oberbeck::AdmitRun(window, window.grid, state));
  }
}
BENCHMARK(BM_AdmitRun);

// A whole return of the load from 430 pixels, one pixel per 10 ms tick, painting the scene.
void BM_ReturnTickPainted(benchmark::State& st) {
  oberbeck::PixelCanvas canvas(369, 537, oberbeck::clMoneyGreen);
  oberbeck::SimulationState state;
  oberbeck::TOberbek model(canvas, state);
  HeadlessWindow window(model, true);
  oberbeck::RunControl run(state, model, window, window.grid);
  std::int32_t ticks = 0;
  for (auto _ : st) {
    if (!window.HoldTimer().Enabled()) {
      // Stopped at the bottom of the picture: the hold ends at the next tick.
      model.SetLoadPos(430);
      model.DrawScene();
      window.HoldTimer().SetInterval(5000);
      window.HoldTimer().SetEnabled(true);
      run.Timer2Timer();
    }
    run.Timer2Timer();
    ++ticks;
  }
  benchmark::DoNotOptimize(canvas.Pixels().data());
}
BENCHMARK(BM_ReturnTickPainted);

}  // namespace
