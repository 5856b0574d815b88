// The cost of painting the apparatus: one tick's painting with a one-pixel step, and a whole fall
// of 430 pixels painted tick by tick as the run does. A run tick comes every 10 ms at the fastest.

#include <benchmark/benchmark.h>

#include "picture/oberbek.h"
#include "picture/pixel_canvas.h"
#include "simulation/state.h"

namespace {

using oberbeck::clMoneyGreen;
using oberbeck::PixelCanvas;
using oberbeck::SimulationState;
using oberbeck::TOberbek;

// One DrawScene with the load one pixel further down than at the last painting.
void BM_DrawSceneOnePixelStep(benchmark::State& st) {
  PixelCanvas canvas(369, 537, clMoneyGreen);
  SimulationState state;
  state.Running = true;
  TOberbek model(canvas, state);
  model.DrawScene();
  std::int32_t pos = 0;
  for (auto _ : st) {
    pos = pos >= 430 ? 0 : pos + 1;  // stay on the drawing area; the jump back is 1 in 431
    model.SetLoadPos(pos);
    model.DrawScene();
    benchmark::DoNotOptimize(canvas.Pixels().data());
    benchmark::ClobberMemory();
  }
  st.counters["paintings/s"] =
      benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawSceneOnePixelStep);

// A fall from rest to 430 pixels: SetLoadPos and DrawScene per tick, the steps growing as the load
// speeds up (1 to 6 pixels), as with the fastest admitted parameters.
void BM_FullFall430(benchmark::State& st) {
  PixelCanvas canvas(369, 537, clMoneyGreen);
  SimulationState state;
  state.WeightDist = 0.17;
  TOberbek model(canvas, state);
  std::int64_t paintings = 0;
  for (auto _ : st) {
    state.Running = true;
    model.Reset();
    model.DrawScene();
    for (int tick = 1;; ++tick) {
      const std::int32_t p = tick * tick / 40 < 430 ? tick * tick / 40 : 430;
      model.SetLoadPos(p);
      model.DrawScene();
      ++paintings;
      if (p == 430) break;
    }
    benchmark::DoNotOptimize(canvas.Pixels().data());
    benchmark::ClobberMemory();
  }
  st.counters["paintings/fall"] =
      static_cast<double>(paintings) / static_cast<double>(st.iterations());
  st.counters["per_painting"] = benchmark::Counter(
      static_cast<double>(paintings), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullFall430)->Unit(benchmark::kMicrosecond);

// A fall of 430 pixels one pixel per tick (the slowest fall and the return's pace).
void BM_Fall430OnePixelTicks(benchmark::State& st) {
  PixelCanvas canvas(369, 537, clMoneyGreen);
  SimulationState state;
  TOberbek model(canvas, state);
  for (auto _ : st) {
    state.Running = true;
    model.Reset();
    for (std::int32_t p = 0; p <= 430; ++p) {
      model.SetLoadPos(p);
      model.DrawScene();
    }
    benchmark::DoNotOptimize(canvas.Pixels().data());
    benchmark::ClobberMemory();
  }
  st.counters["per_painting"] =
      benchmark::Counter(static_cast<double>(st.iterations()) * 431.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Fall430OnePixelTicks)->Unit(benchmark::kMicrosecond);

}  // namespace
