// The cue's ticks against the bench's own decision at every tick of a run: the crossing is the
// first tick at which a stop is offered the reading.
#include "simulation/marker_cue.h"

#include <gtest/gtest.h>

#include <vector>

#include "numbers/decimal_text.h"
#include "simulation/run_replay.h"

namespace oberbeck {
namespace {

struct CueRun {
  std::vector<TickDecision> ticks;  // the bench's decision at every tick
  std::vector<MarkerCue> cues;      // the cue after every tick
};

// A whole fall of the row (r, m, h) to 0,6 m of path, each tick passed to `cues` as the run hands
// it over: the state before (at rest before the first tick) and after.
CueRun Fall(const char* r, const char* m, const char* h, MarkerCues& cues) {
  CueRun run;
  run.ticks = ReplayRun(r, m, h, [](const TickDecision& d) { return d.path < 0.6; });
  SimulationState before;
  for (const TickDecision& tick : run.ticks) {
    SimulationState after = before;
    after.ClockTime = tick.clockTime;
    after.LoadPath = tick.path;
    run.cues.push_back(cues.AfterTick(StrToFloat(h), before, after));
    before = after;
  }
  return run;
}

struct CrossingCase {
  const char* r;
  const char* m;
  const char* h;
  const char* clock;  // the stopwatch at the crossing's tick
};

class CrossingTick : public ::testing::TestWithParam<CrossingCase> {};

TEST_P(CrossingTick, IsTheFirstTickThatOffersTheReading) {
  const CrossingCase& c = GetParam();
  MarkerCues cues;
  const CueRun run = Fall(c.r, c.m, c.h, cues);
  int crossings = 0;
  bool offeredBefore = false;
  for (std::size_t i = 0; i < run.ticks.size(); ++i) {
    const bool crossing = run.cues[i] == MarkerCue::Crossing;
    crossings += crossing ? 1 : 0;
    EXPECT_EQ(crossing, run.ticks[i].offered && !offeredBefore)
        << "tick " << i + 1 << " at " << run.ticks[i].clock;
    if (crossing) {
      EXPECT_EQ(run.ticks[i].clock, c.clock);
    }
    offeredBefore = offeredBefore || run.ticks[i].offered;
  }
  EXPECT_EQ(crossings, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, CrossingTick,
                         ::testing::Values(CrossingCase{"0,02", "0,1", "0,40", "2,66"},
                                           CrossingCase{"0,25", "0,1", "0,40", "8,48"},
                                           CrossingCase{"0,1", "0,3", "0,20", "1,51"},
                                           CrossingCase{"0,1", "0,02", "0,45", "14,84"},
                                           CrossingCase{"0,02", "0,3", "0,10", "0,57"},
                                           // h within 0,05 of the rest: the first tick offers.
                                           CrossingCase{"0,1", "0,1", "0,05", "0,01"},
                                           CrossingCase{"0,1", "0,1", "0", "0,01"}));

// The softer ticks: one at each tenth of a metre the load passes below h, none from the crossing
// on.
TEST(MarkerCueSteps, MarkEachTenthBeforeTheCrossing) {
  MarkerCues cues;
  const CueRun run = Fall("0,1", "0,1", "0,40", cues);
  std::vector<double> steps;
  bool crossed = false;
  for (std::size_t i = 0; i < run.ticks.size(); ++i) {
    if (run.cues[i] == MarkerCue::Crossing) crossed = true;
    if (run.cues[i] != MarkerCue::Step) continue;
    EXPECT_FALSE(crossed) << "a step after the crossing, at " << run.ticks[i].clock;
    steps.push_back(run.ticks[i].path);
    EXPECT_LT(run.ticks[i - 1].path, 0.1 * static_cast<double>(steps.size()));
  }
  ASSERT_EQ(steps.size(), 3u);  // 0,1, 0,2 and 0,3 m; the crossing at 0,35 m comes first
  for (std::size_t k = 0; k < steps.size(); ++k) EXPECT_GE(steps[k], 0.1 * (k + 1) - 1e-12);
}

TEST(MarkerCueRuns, StopBeforeTheCrossingHearsNoTone) {
  MarkerCues cues;
  const std::vector<TickDecision> ticks =
      ReplayRun("0,1", "0,1", "0,40", [](const TickDecision& d) { return !d.offered; });
  SimulationState before;
  // Stopped one tick before the rule holds.
  for (std::size_t i = 0; i + 1 < ticks.size(); ++i) {
    SimulationState after = before;
    after.ClockTime = ticks[i].clockTime;
    after.LoadPath = ticks[i].path;
    EXPECT_NE(cues.AfterTick(StrToFloat("0,40"), before, after), MarkerCue::Crossing);
    before = after;
  }
}

TEST(MarkerCueRuns, OneCrossingPerRunAndEachRunAnew) {
  MarkerCues cues;
  for (int runNumber = 0; runNumber < 2; ++runNumber) {
    const CueRun run = Fall("0,1", "0,1", "0,30", cues);
    int crossings = 0;
    for (MarkerCue cue : run.cues) crossings += cue == MarkerCue::Crossing ? 1 : 0;
    EXPECT_EQ(crossings, 1) << "run " << runNumber + 1;
  }
  // h retyped higher after the crossing: the rule holds again later, but the run was cued.
  SimulationState before, after;
  after.ClockTime = 0.01;
  after.LoadPath = 0.0;
  EXPECT_EQ(cues.AfterTick(StrToFloat("0,02"), before, after), MarkerCue::Crossing);
  before = after;
  after.ClockTime = 0.02;
  after.LoadPath = 0.2;
  EXPECT_EQ(cues.AfterTick(StrToFloat("0,25"), before, after), MarkerCue::None);
}

TEST(MarkerCueRuns, TurnedOnAfterTheCrossingStaysSilent) {
  MarkerCues cues;
  SimulationState before, after;
  before.ClockTime = 2.0;
  before.LoadPath = 0.37;
  after.ClockTime = 2.01;
  after.LoadPath = 0.38;
  EXPECT_EQ(cues.AfterTick(StrToFloat("0,40"), before, after), MarkerCue::None);
}

TEST(CuePathText, ReadsAsTheStopAndNeverThrows) {
  EXPECT_EQ(CuePath("0,4"), StrToFloat("0,4"));
  EXPECT_EQ(CuePath(" 0,4 "), StrToFloat(" 0,4 "));  // blanks as the stop reads them
  EXPECT_EQ(CuePath(""), std::nullopt);
  EXPECT_EQ(CuePath("abc"), std::nullopt);
  EXPECT_EQ(CuePath("1e99999"), std::nullopt);
}

}  // namespace
}  // namespace oberbeck
