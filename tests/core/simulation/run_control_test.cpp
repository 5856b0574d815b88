// A run from Start to the return to rest, on the real apparatus model and a pixel canvas.
#include "simulation/run_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "numbers/decimal_text.h"
#include "numbers/errors.h"
#include "picture/oberbek.h"
#include "picture/pixel_canvas.h"
#include "simulation/dynamics.h"
#include "simulation/headless_window.h"

namespace oberbeck {
namespace {

// Text of the stopwatch after a count of hundredths of a second, with the decimal comma and two
// padded digits: 5 gives "0,05", 720 gives "7,20".
std::string Reading(int ticks) {
  char text[32];
  std::snprintf(text, sizeof text, "%d,%02d", ticks / 100, ticks % 100);
  return text;
}

class Run : public ::testing::Test {
 protected:
  Run() { window.keepLog = true; }

  // Row 1 with r typed, m in Edit8 and h in Edit61; Start pressed and admitted.
  void Start(const std::string& r = "0,1", const std::string& m = "0,050",
             const std::string& h = "0,40") {
    // These texts stay in the grid after the start, so a test can overwrite h during the run and
    // the stop will read the new one.
    window.grid.SetText(GridIndex(InputField::Param1), r);
    window.grid.SetText(GridIndex(InputField::Edit8), m);
    window.grid.SetText(GridIndex(InputField::Edit61), h);
    run.BitBtn1Click(window);
    // A fatal assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(state.Running) << "not admitted";
    // The press itself has run the first tick, so counting goes on from one.
    ticks = 1;
  }
  // Run ticks until the stopwatch has counted n of them, checking every reading on the way.
  void TickTo(int n) {
    // Targets count from the start of the run, not from the last call: TickTo(697) and then
    // TickTo(698) runs a single tick, and a target already reached runs none.
    for (; ticks < n; ++ticks) {
      run.Timer1Timer();
      ASSERT_EQ(window.clock, Reading(ticks + 1));
    }
  }
  // The same button starts and stops; the press counts as a stop because a run is going on.
  void Stop() { run.BitBtn1Click(window); }
  // Hold and return until the hold timer is switched off; returns the number of return steps.
  int HoldAndReturn() {
    EXPECT_EQ(window.timer2.Interval(), 5000u);
    // The first call ends the hold: it moves no pixel, but shortens the interval from 5000 to 10,
    // which turns the later calls into return steps.
    run.Timer2Timer();
    EXPECT_EQ(window.timer2.Interval(), 10u);
    int steps = 0;
    // The bound ends the loop with a wrong count if the timer is never switched off, so the test
    // fails instead of hanging.
    while (window.timer2.Enabled() && steps < 100000) {
      EXPECT_FALSE(window.buttonEnabled);
      run.Timer2Timer();
      ++steps;
    }
    return steps;
  }

  // Declaration order matters: the model is built on the canvas and the state, the window on the
  // model, and the run control on all of these but the canvas.
  SimulationState state;
  PixelCanvas canvas{369, 537, clWhite};
  TOberbek model{canvas, state};
  HeadlessWindow window{model, true};
  RunControl run{state, model, window, window.grid};
  int ticks = 0;
};

TEST_F(Run, StartRunsTheFirstTickAtOnce) {
  // A position left over from before, which the start has to clear.
  model.SetLoadPos(120);
  Start();
  EXPECT_EQ(window.clock, "0,01");
  EXPECT_EQ(state.ClockTime, 0.01);
  EXPECT_EQ(state.LoadPath, LoadPathAt(0.01, 0.05, 0.008046666666666667));
  EXPECT_EQ(window.button, "Стоп");
  EXPECT_TRUE(window.buttonEnabled);
  EXPECT_TRUE(window.timer1.Enabled());
  EXPECT_FALSE(window.timer2.Enabled());
  EXPECT_EQ(window.paints, 1);
  EXPECT_EQ(model.LoadPos, 0);
  EXPECT_EQ(model.GetLoadPos(), 0);
  EXPECT_EQ(window.log, (std::vector<std::string>{"button Стоп", "timer1 on"}));
}

TEST_F(Run, StartResetsTheCrossForTheNewDistance) {
  Start("0,25");
  SimulationState rest;
  rest.WeightDist = 0.25;
  PixelCanvas other(369, 537, clWhite);
  TOberbek fresh(other, rest);
  fresh.Reset();
  // The start has already run one tick, yet these points must still equal those of a cross that
  // was only reset.
  for (int i = 17; i <= 32; ++i) {
    EXPECT_EQ(model.PX[i], fresh.PX[i]) << i;
    EXPECT_EQ(model.PY[i], fresh.PY[i]) << i;
  }
}

TEST_F(Run, ARejectedPressLeavesTheApparatusIdle) {
  window.grid.SetText(GridIndex(InputField::Edit8), "0,050");
  window.grid.SetText(GridIndex(InputField::Edit61), "0,40");
  run.BitBtn1Click(window);
  EXPECT_EQ(window.messages, std::vector<std::string>{AdmissionMessage(1)});
  EXPECT_FALSE(state.Running);
  EXPECT_TRUE(window.log.empty());
  EXPECT_EQ(window.clock, "0,00");
  EXPECT_EQ(window.paints, 0);

  // A point instead of the decimal comma makes the conversion throw, where the untyped r above led
  // to a message; neither may start the run.
  window.grid.SetText(GridIndex(InputField::Param1), "0.1");
  EXPECT_THROW(run.BitBtn1Click(window), EConvertError);
  EXPECT_FALSE(state.Running);
  EXPECT_TRUE(window.log.empty());
}

struct Checkpoint {
  int ticks;
  double path;  // 0: not checked to the bit
  int pixels;
};

class RunTicks : public Run, public ::testing::WithParamInterface<Checkpoint> {};

TEST_P(RunTicks, StopwatchPathAndPicture) {
  const Checkpoint& c = GetParam();
  Start();
  TickTo(c.ticks);
  EXPECT_EQ(window.clock, Reading(c.ticks));
  // Compared exactly, so a clock that gathered rounding error over the 20000 ticks of the longest
  // case would fail.
  EXPECT_EQ(state.ClockTime, StoreDouble(StrToFloat(Reading(c.ticks))));
  if (c.path != 0.0) {
    EXPECT_EQ(state.LoadPath, c.path);
  }
  EXPECT_EQ(model.GetLoadPos(), c.pixels);
  // The scene is painted at every tick with a path below 0.43 m, the last one being tick 697.
  EXPECT_EQ(window.paints, std::min(c.ticks, 697));
}

// The picture has one pixel to the millimetre, rounded: 0.00884 m is drawn at 9, 0.03536 m at 35,
// and from 0.43 m on the load stays at 430.
INSTANTIATE_TEST_SUITE_P(Table, RunTicks,
                         ::testing::Values(Checkpoint{1, 0.0, 0}, Checkpoint{34, 0.0, 1},
                                           Checkpoint{100, 0.008841240003823239, 9},
                                           Checkpoint{200, 0.035364960015292955, 35},
                                           Checkpoint{697, 0.0, 430}, Checkpoint{698, 0.0, 430},
                                           Checkpoint{1230, 0.0, 430},
                                           Checkpoint{20000, 0.0, 430}));

TEST_F(Run, ThePathPasses43CentimetresAtTick698) {
  Start();
  TickTo(697);
  // At tick 697 the path is about 0.42952 m, which already rounds to pixel 430 although the limit
  // is not yet passed.
  EXPECT_LT(state.LoadPath, 0.43);
  TickTo(698);
  char text[16];
  std::snprintf(text, sizeof text, "%.5f", state.LoadPath);
  EXPECT_STREQ(text, "0.43075");
  EXPECT_EQ(model.LoadPos, 430);
}

struct Offer {
  const char* h;
  int ticks;
  bool offered;
};

// Run already derives from Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class StopOffer : public Run, public ::testing::WithParamInterface<Offer> {};

TEST_P(StopOffer, WhenThePathIsWithinFiveCentimetresOfH) {
  const Offer& c = GetParam();
  Start("0,1", "0,050", c.h);
  TickTo(c.ticks);
  const double path = state.LoadPath;
  window.log.clear();
  Stop();
  EXPECT_FALSE(state.Running);
  // The stop computes no further tick: path and stopwatch stay as the last tick left them.
  EXPECT_EQ(state.LoadPath, path);
  EXPECT_EQ(window.clock, Reading(c.ticks));
  std::vector<std::string> expected = {"button Пуск", "timer1 off", "timer2 5000", "timer2 on",
                                       "button disabled"};
  // The offer comes last, after the hold timer is running and the button is disabled.
  if (c.offered) expected.push_back("offer " + Reading(c.ticks));
  EXPECT_EQ(window.log, expected);
}

// The pairs sit on both sides of the limits. With h = 0,40 the path is about 0.3498 m at tick 629
// and 0.3509 m at 630, then 0.4495 m at 713 and 0.4507 m at 714.
INSTANTIATE_TEST_SUITE_P(Table, StopOffer,
                         ::testing::Values(Offer{"0,40", 629, false}, Offer{"0,40", 630, true},
                                           Offer{"0,40", 700, true}, Offer{"0,40", 713, true},
                                           Offer{"0,40", 714, false}, Offer{"0,40", 20, false},
                                           Offer{"0", 1, true}, Offer{"0", 237, true},
                                           Offer{"0", 238, false}, Offer{"0,45", 760, false},
                                           Offer{"0,45", 752, true}));

TEST_F(Run, HIsReadAfreshAtTheStop) {
  Start("0,1", "0,050", "0,40");
  TickTo(100);
  // Typed during the run; not range-tested again.
  window.grid.SetText(GridIndex(InputField::Edit61), "0,03");
  Stop();
  // The path is about 0.009 m here: within 0.05 m of the new h, but far from the 0,40 the run was
  // started with.
  EXPECT_EQ(window.offers, 1);
}

TEST_F(Run, AMalformedHAtTheStopThrowsAndTheHoldStillFollows) {
  Start();
  TickTo(650);
  ASSERT_EQ(model.GetLoadPos(), 374);
  window.grid.SetText(GridIndex(InputField::Edit61), "0.40");
  window.log.clear();
  try {
    Stop();
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'0.40' is not a valid floating point value");
  }
  EXPECT_FALSE(state.Running);
  EXPECT_EQ(window.log, (std::vector<std::string>{"button Пуск", "timer1 off", "timer2 5000",
                                                  "timer2 on", "button disabled"}));
  // The exception has cost nothing of the return: one step for each of the 374 pixels.
  EXPECT_EQ(HoldAndReturn(), 374);
  EXPECT_TRUE(window.buttonEnabled);
}

TEST_F(Run, AStopBeforeTheLoadHasMovedReturnsInOneStep) {
  Start();
  Stop();
  ASSERT_EQ(model.GetLoadPos(), 0);
  const int paints = window.paints;
  run.Timer2Timer();  // the hold's end paints nothing
  EXPECT_EQ(window.paints, paints);
  EXPECT_EQ(run.ReturnPos, 0);
  EXPECT_TRUE(window.timer2.Enabled());
  // With the load already at rest one step is still needed, since it is the return step that
  // switches the timer off and enables the button.
  run.Timer2Timer();
  EXPECT_FALSE(window.timer2.Enabled());
  EXPECT_TRUE(window.buttonEnabled);
  EXPECT_EQ(window.paints, paints + 1);
  EXPECT_EQ(model.GetLoadPos(), 0);
  EXPECT_EQ(model.LoadPos, 0);
}

TEST_F(Run, AStopAt430PixelsReturnsIn430StepsOnePixelEach) {
  Start();
  // The path is about 0.458 m by now, but the return starts from the drawn position, which stopped
  // at 430.
  TickTo(720);
  Stop();
  run.Timer2Timer();
  ASSERT_EQ(run.ReturnPos, 430);
  // Stops one short of the end, so that the last step can be checked by itself below.
  for (int k = 1; k < 430; ++k) {
    run.Timer2Timer();
    ASSERT_TRUE(window.timer2.Enabled()) << k;
    ASSERT_FALSE(window.buttonEnabled) << k;
    ASSERT_EQ(model.GetLoadPos(), 430 - k) << k;
  }
  window.log.clear();
  run.Timer2Timer();
  EXPECT_EQ(window.log, (std::vector<std::string>{"timer2 off", "button enabled"}));
  EXPECT_EQ(model.GetLoadPos(), 0);
  EXPECT_EQ(model.LoadPos, 0);
  EXPECT_EQ(window.button, "Пуск");
  EXPECT_FALSE(state.Running);
  // The stopwatch keeps its reading until the next start.
  EXPECT_EQ(window.clock, "7,20");
}

TEST_F(Run, TheHoldTimerDoesNothingAtAnyOtherInterval) {
  Start();
  TickTo(300);
  Stop();
  // Neither the 5000 of the hold nor the 10 of the return.
  window.timer2.SetInterval(7);
  window.log.clear();
  const int paints = window.paints;
  // An arbitrary mark that either branch of the handler would change.
  run.ReturnPos = 55;
  run.Timer2Timer();
  EXPECT_EQ(run.ReturnPos, 55);
  EXPECT_EQ(window.paints, paints);
  EXPECT_TRUE(window.log.empty());
}

TEST_F(Run, ASecondRunStartsAfreshAndHoldsFiveSecondsAgain) {
  Start();
  TickTo(500);
  Stop();
  HoldAndReturn();
  // The first return leaves the short interval behind; unless the next stop sets 5000 again, the
  // second hold would be skipped.
  ASSERT_EQ(window.timer2.Interval(), 10u);
  Start("0,2", "0,3", "0,40");
  EXPECT_EQ(window.clock, "0,01");
  EXPECT_EQ(state.ClockTime, 0.01);
  TickTo(100);
  EXPECT_EQ(state.LoadPath, LoadPathAt(1.0, 0.3, InertiaOfWeights(0.2)));
  const int pos = model.GetLoadPos();
  Stop();
  EXPECT_EQ(window.timer2.Interval(), 5000u);
  // At least one step, even for a load that has not moved a pixel.
  EXPECT_EQ(HoldAndReturn(), std::max(pos, 1));
  EXPECT_EQ(model.GetLoadPos(), 0);
}

}  // namespace
}  // namespace oberbeck
