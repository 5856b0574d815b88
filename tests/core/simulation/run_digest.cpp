#include "run_digest.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "fake_inputs.h"
#include "grid/grid_model.h"
#include "numbers/errors.h"
#include "picture/oberbek.h"
#include "picture/pixel_canvas.h"
#include "simulation/headless_window.h"
#include "simulation/marker_cue.h"
#include "simulation/run_control.h"

namespace oberbeck {

namespace {

// The fall's end: beyond 0,45 + 0,05 m no reading is offered, and the picture stopped at 0,43 m.
constexpr double kFallEnd = 0.6;
constexpr int kMostTicks = 3000;

// 64-bit FNV-1a over little-endian bytes.
class Fnv1a {
 public:
  void Byte(std::uint8_t b) {
    hash_ ^= b;
    hash_ *= 0x100000001B3u;
  }
  void U64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void I32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  void Bool(bool v) { Byte(v ? 1 : 0); }
  void Real(double v) {
    std::uint64_t bits;  // (emscripten 3.1.6's C++ library has no std::bit_cast)
    std::memcpy(&bits, &v, sizeof bits);
    U64(bits);
  }
  void Text(std::string_view text) {
    U64(text.size());
    for (char c : text) Byte(static_cast<std::uint8_t>(c));
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325u;
};

// The main window as the run drives it: it paints the whole scene as the drawing area's paint
// handler does, and decides the sound cue where the window does, from the path field's text.
class Window : public RunControls {
 public:
  Window(SimulationState& state, TOberbek& model, const GridModel& grid, Fnv1a& hash)
      : state_(state), model_(model), grid_(grid), hash_(hash) {}

  void SetButtonCaption(const std::string&) override {}
  void SetButtonEnabled(bool) override {}
  void SetClockCaption(const std::string& caption) override { hash_.Text(caption); }
  TimerControl& RunTimer() override { return run_; }
  TimerControl& HoldTimer() override { return hold_; }
  void OfferResult() override { offered = true; }

  void TickComputed(const SimulationState& before) override {
    hash_.Real(state_.ClockTime);
    hash_.Real(state_.LoadPath);
    const std::optional<Extended> h = CuePath(grid_.H());
    const MarkerCue cue = h ? cues_.AfterTick(*h, before, state_) : MarkerCue::None;
    hash_.Byte(static_cast<std::uint8_t>(cue));
  }

  void PaintScene() override {
    model_.DrawScene();
    ++paintings;
    for (int i = 1; i <= 32; ++i) {
      hash_.Real(model_.PX[i]);
      hash_.Real(model_.PY[i]);
    }
    for (int w = 1; w <= 4; ++w) {
      for (int k = 1; k <= 4; ++k) {
        hash_.I32(model_.WeightPoints[w][k].x);
        hash_.I32(model_.WeightPoints[w][k].y);
      }
    }
    hash_.I32(model_.GetLoadPos());
  }

  bool offered = false;
  int paintings = 0;

 private:
  SimulationState& state_;
  TOberbek& model_;
  const GridModel& grid_;
  Fnv1a& hash_;
  MarkerCues cues_;
  HeadlessTimer run_{"timer1", 2, [](std::string) {}};
  HeadlessTimer hold_{"timer2", 0, [](std::string) {}};
};

// Whether a stop at this moment would offer the reading: the run control's own stop sequence, on
// a copy of the state, with a window of its own.
bool StopWouldOffer(const SimulationState& state, TOberbek& model, const GridModel& grid) {
  SimulationState copy = state;
  Fnv1a unused;
  Window window(copy, model, grid, unused);
  RunControl stopper(copy, model, window, grid);
  FakeInputs none;
  stopper.BitBtn1Click(none);
  return window.offered;
}

// The admission's outcome: whether the run starts, and what the student was shown.
bool Admit(RunControl& run, FakeInputs& inputs, const SimulationState& state, Fnv1a& hash) {
  bool started = false;
  try {
    run.BitBtn1Click(inputs);
    started = state.Running;
  } catch (const Exception& e) {
    hash.Text(e.what());
  }
  hash.Bool(started);
  for (const std::string& message : inputs.messages) hash.Text(message);
  for (const std::string& mark : inputs.log) hash.Text(mark);
  hash.Real(state.WeightDist);
  hash.Real(state.LoadMass);
  hash.Real(state.WeightInertia);
  hash.Real(state.AngAccel);
  return started;
}

constexpr DigestCase kCases[] = {
    // The worked rows of the other tests, both tables.
    {1, "0,1", "0,050", "0,40"},
    {1, "0,02", "0,1", "0,40"},
    {1, "0,25", "0,1", "0,40"},
    {1, "0,1", "0,3", "0,20"},
    {1, "0,1", "0,02", "0,45"},
    {1, "0,02", "0,3", "0,10"},
    {1, "0,1", "0,1", "0,05"},
    {1, "0,1", "0,1", "0"},
    {6, "0,2", "0,3", "0,40"},
    {8, "0,17", "0,1", "0,05"},
    {10, "0,25", "0,05", "0,1"},
    // The ends of the ranges, and values in between.
    {2, "0,25", "0,3", "0,45"},
    {3, "0,02", "0,3", "0,45"},
    {4, "0,05", "0,2", "0,33"},
    {5, "0,175", "0,075", "0,125"},
    {7, "0,137", "0,2345", "0,2718"},
    // A light load's slow fall.
    {1, "0,15", "0,015", "0,30"},
    // Texts as a student may type them: exponents, blanks, a sign, a negative zero, many digits.
    {1, "1E-1", "5e-2", "4,0E-1"},
    {1, " 0,1 ", "+0,05", "  0,40"},
    {1, "0,1", "0,1", "-0"},
    {1, "0,123456789012345678901234567890", "0,0987654321098765432109876543210",
     "0,3333333333333333333333333"},
    {9, "0,0200000000000000000001", "0,29999999999999999999", "0,44999999999999999999"},
    // Where reading in extended precision decides. m at the friction's balance: the last double
    // whose eps is below zero (refused), and the next (a load that barely moves). r a hair above
    // the halfway point between 0,1 and the next double: read to extended it is that point, stored
    // it goes to the even neighbour 0,1; a little more, and it is the next double. r just above
    // 0,25 after storing, or not. h either side of the halfway point between 0,45L and the next
    // extended value.
    {1, "0,02", "0,0122448979591836728", "0,40"},
    {1, "0,02", "0,0122448979591836746", "0,40"},
    {1, "0,1000000000000000124900090270330110797658562660217300001", "0,05", "0,40"},
    {1, "0,10000000000000001250", "0,05", "0,40"},
    {1, "0,2500000000000001", "0,1", "0,40"},
    {1, "0,25000000000000001", "0,1", "0,40"},
    {1, "0,1", "0,1", "0,45000000000000000000271"},
    {1, "0,1", "0,1", "0,45000000000000000000272"},
    // Texts the conversions refuse: beyond the double range, beyond the extended range.
    {1, "0,1", "1E400", "0,40"},
    {1, "0,1", "1E5000", "0,40"},
};

}  // namespace

std::span<const DigestCase> DigestCases() {
  return kCases;
}

RunDigest DigestOfRun(const DigestCase& c) {
  Fnv1a hash;
  SimulationState state;
  PixelCanvas canvas(369, 537, clMoneyGreen);
  TOberbek model(canvas, state);
  FakeInputs inputs;
  inputs.switchedOn = c.row;
  const bool table1 = c.row <= 5;
  inputs.texts[ParamField(c.row)] = table1 ? c.r : c.m;
  inputs.texts[table1 ? InputField::Edit8 : InputField::Edit9] = table1 ? c.m : c.r;
  inputs.texts[InputField::Edit61] = c.h;
  const GridModel grid = inputs.Grid();
  Window window(state, model, grid, hash);
  RunControl run(state, model, window, grid);

  RunDigest digest;
  if (Admit(run, inputs, state, hash)) {
    // The start has run the first tick.
    for (digest.ticks = 1;; ++digest.ticks) {
      hash.I32(model.LoadPos);
      hash.Bool(StopWouldOffer(state, model, grid));
      if (state.LoadPath >= kFallEnd || digest.ticks == kMostTicks) break;
      run.Timer1Timer();
    }
    run.BitBtn1Click(inputs);  // the stop
    hash.Bool(window.offered);
    // The hold's end, then one pixel a step back to rest.
    for (int steps = 0; window.HoldTimer().Enabled() && steps <= 1000; ++steps) {
      run.Timer2Timer();
      hash.I32(run.ReturnPos);
    }
  }
  for (Color pixel : canvas.Pixels()) hash.U64(pixel);
  digest.paintings = window.paintings;
  digest.digest = hash.Value();
  return digest;
}

std::string ReferenceLine(const DigestCase& c, const RunDigest& run) {
  char line[512];
  std::snprintf(line, sizeof line, "{%d, \"%s\", \"%s\", \"%s\", %d, %d, 0x%016" PRIX64 "u},",
                c.row, c.r, c.m, c.h, run.ticks, run.paintings, run.digest);
  return line;
}

std::uint64_t CombinedDigest(std::span<const RunDigest> runs) {
  Fnv1a hash;
  for (const RunDigest& run : runs) {
    hash.I32(run.ticks);
    hash.I32(run.paintings);
    hash.U64(run.digest);
  }
  return hash.Value();
}

}  // namespace oberbeck
