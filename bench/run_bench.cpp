// The run's own work per tick: the stopwatch, the path and the load's position, with a window
// whose painting does nothing (the painting is measured in picture_bench.cpp), the same tick with
// the sound cue decided as the window decides it (h read from its text at every tick), and the
// tick with the scene painted. A run tick comes every 10 ms at the fastest; the press of Start
// admits the run once.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "picture/oberbek.h"
#include "picture/pixel_canvas.h"
#include "simulation/admission.h"
#include "simulation/marker_cue.h"
#include "simulation/run_control.h"
#include "simulation/state.h"

namespace {

using oberbeck::InputField;

// The main window as the run sees it; painting either does nothing or paints the whole scene on
// the model's canvas, as the drawing area's paint handler does. With the cue, each tick reads h and
// asks the core for the cue, as the window does with the cue on.
class Window : public oberbeck::RunControls {
 public:
  Window(oberbeck::TOberbek& model, bool paint, const oberbeck::SimulationState* cueState = nullptr)
      : model_(model), paint_(paint), cueState_(cueState) {}
  void SetButtonCaption(const std::string& caption) override { button = caption; }
  void SetButtonEnabled(bool) override {}
  void SetClockCaption(const std::string& caption) override { clock = caption; }
  std::string PathFieldText() const override { return "0,40"; }
  oberbeck::TimerControl& RunTimer() override { return timer1_; }
  oberbeck::TimerControl& HoldTimer() override { return timer2_; }
  void PaintScene() override {
    if (paint_) model_.DrawScene();
  }
  void OfferResult() override {}
  void TickComputed(const oberbeck::SimulationState& before) override {
    if (cueState_ == nullptr) return;
    if (const std::optional<oberbeck::Extended> h = oberbeck::CuePath(PathFieldText()))
      cues += cues_.AfterTick(*h, before, *cueState_) != oberbeck::MarkerCue::None ? 1 : 0;
  }

  std::string button;
  std::string clock;
  std::int64_t cues = 0;

 private:
  oberbeck::TOberbek& model_;
  bool paint_;
  oberbeck::PlainTimer timer1_;
  oberbeck::PlainTimer timer2_;
  const oberbeck::SimulationState* cueState_;
  oberbeck::MarkerCues cues_;
};

// Row 1: r in its field, m in Edit8, h in Edit61.
class Inputs : public oberbeck::AdmissionControls {
 public:
  Inputs(std::string r, std::string m, std::string h) {
    texts_[InputField::Param1] = std::move(r);
    texts_[InputField::Edit8] = std::move(m);
    texts_[InputField::Edit61] = std::move(h);
  }
  bool RowSwitchOn(int row) const override { return row == 1; }
  std::string FieldText(InputField field) const override {
    const auto it = texts_.find(field);
    return it == texts_.end() ? std::string() : it->second;
  }
  void SetFieldRed(InputField, bool) override {}
  void ShowInputError(const std::string&) override {}

 private:
  std::map<InputField, std::string> texts_;
};

// Ticks of whole falls to 0.43 m: args are r and m in thousandths (100, 50: the worked example of
// about 700 ticks; 20, 300: the fastest fall the admitted ranges allow, about 180 ticks).
void RunTicks(benchmark::State& st, bool paint, bool cue = false) {
  const std::string r = "0," + std::to_string(1000 + st.range(0)).substr(1);
  const std::string m = "0," + std::to_string(1000 + st.range(1)).substr(1);
  oberbeck::PixelCanvas canvas(369, 537, oberbeck::clMoneyGreen);
  oberbeck::SimulationState state;
  oberbeck::TOberbek model(canvas, state);
  Window window(model, paint, cue ? &state : nullptr);
  oberbeck::RunControl run(state, model, window);
  Inputs inputs(r, m, "0,40");
  run.BitBtn1Click(inputs);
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
  if (cue) st.counters["cues/fall"] = falls > 0 ? static_cast<double>(window.cues) / falls : 0.0;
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
  Inputs inputs("0,1", "0,050", "0,40");
  oberbeck::SimulationState state;
  for (auto _ : st) {
    benchmark::DoNotOptimize(oberbeck::AdmitRun(inputs, state));
  }
}
BENCHMARK(BM_AdmitRun);

// A whole return of the load from 430 pixels, one pixel per 10 ms tick, painting the scene.
void BM_ReturnTickPainted(benchmark::State& st) {
  oberbeck::PixelCanvas canvas(369, 537, oberbeck::clMoneyGreen);
  oberbeck::SimulationState state;
  oberbeck::TOberbek model(canvas, state);
  Window window(model, true);
  oberbeck::RunControl run(state, model, window);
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
