// The cross model: rest geometry for r, the chord turning step in extended precision, the weights'
// corners on the screen, and the values worked out to the last bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "picture/oberbek.h"
#include "x87_oracle.h"

namespace oberbeck {
namespace {

// %.17g: enough digits to tell any two doubles apart.
std::string Text(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

class ModelTest : public ::testing::Test {
 protected:
  PixelCanvas canvas{369, 537, clMoneyGreen};
  SimulationState state;
  TOberbek model{canvas, state};

  void ResetFor(double r) {
    state.WeightDist = r;
    model.Reset();
  }
  std::vector<TPoint> Weight(int w) const {
    return {model.WeightPoints[w][1], model.WeightPoints[w][2], model.WeightPoints[w][3],
            model.WeightPoints[w][4]};
  }
  // One painting's worth of turning: the cross turned and drawn, the step recorded as drawn.
  void Step(std::int32_t to) {
    model.SetLoadPos(to);
    model.DrawCross(true);
    model.DrawnPos = model.LoadPos;
  }
  // The angle (degrees, clockwise on the screen) by which point i has turned from its rest place.
  double TurnedDegrees(int i, double restX, double restY) const {
    const double a = std::atan2(model.PY[i], model.PX[i]) - std::atan2(restY, restX);
    return std::remainder(a, 2 * M_PI) * 180.0 / M_PI;
  }
};

// ---- Weight inset ----------------------------------------------------------------------------

struct InsetCase {
  double r;
  std::int32_t a;
};

class WeightInsetTest : public ::testing::TestWithParam<InsetCase> {};

TEST_P(WeightInsetTest, RoundsTheExtendedQuotientTiesToEven) {
  EXPECT_EQ(TOberbek::WeightInset(GetParam().r), GetParam().a);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, WeightInsetTest,
    ::testing::Values(InsetCase{0.02, 133}, InsetCase{0.25, 0},
                      InsetCase{0.125, 73},   // 72.5 exactly: the tie goes to 72
                      InsetCase{0.025, 130},  // 14.5000000000000008, not a tie
                      InsetCase{0.075, 102}, InsetCase{0.17, 46}, InsetCase{0.0, 145}));

TEST(WeightInset, NonsenseDistancesStayDefined) {
  EXPECT_EQ(TOberbek::WeightInset(std::nan("")), 145);
  EXPECT_EQ(TOberbek::WeightInset(1e300), 145 - (1 << 30));
  EXPECT_EQ(TOberbek::WeightInset(-1e300), 145 + (1 << 30));
}

// ---- Rest geometry ---------------------------------------------------------------------------

struct RestCase {
  double r;
  std::vector<TPoint> weight1, weight3;
};

class RestTest : public ModelTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestTest, WeightCornersOnTheScreen) {
  ResetFor(GetParam().r);
  model.DrawCross(true);
  EXPECT_EQ(Weight(1), GetParam().weight1);
  EXPECT_EQ(Weight(3), GetParam().weight3);
  // Weights 2 and 4 are weights 1 and 3 a quarter turn on: the same distance down and up.
  const std::int32_t inner = 179 - GetParam().weight1[2].x;  // 158 - a
  EXPECT_EQ(model.WeightPoints[2][2], (TPoint{170, 249 + inner}));
  EXPECT_EQ(model.WeightPoints[4][2], (TPoint{170, 249 - inner - 18}));
}

INSTANTIATE_TEST_SUITE_P(
    Distances, RestTest,
    ::testing::Values(RestCase{0.02,
                               {{136, 258}, {136, 240}, {154, 240}, {154, 258}},
                               {{204, 258}, {204, 240}, {222, 240}, {222, 258}}},
                      RestCase{0.25,
                               {{3, 258}, {3, 240}, {21, 240}, {21, 258}},
                               {{337, 258}, {337, 240}, {355, 240}, {355, 258}}}));

TEST_F(ModelTest, ResetBringsBackTheExactRestGeometry) {
  ResetFor(0.1);
  PixelCanvas otherCanvas(369, 537, clMoneyGreen);
  const TOberbek fresh(otherCanvas, state);  // constructed at rest for the same distance
  state.Running = true;
  for (int p = 3; p <= 300; p += 3) Step(p);
  model.SetLoadPos(17);
  model.Reset();
  for (int i = 1; i <= 32; ++i) {
    EXPECT_EQ(model.PX[i], fresh.PX[i]) << i;
    EXPECT_EQ(model.PY[i], fresh.PY[i]) << i;
  }
  EXPECT_EQ(model.LoadPos, 0);
  EXPECT_EQ(model.DrawnPos, 0);
  EXPECT_EQ(model.CenterX, 179);
  EXPECT_EQ(model.CenterY, 249);
}

// ---- Turning step ----------------------------------------------------------------------------

TEST(TurningStep, FivePixelsWorkedValues) {
  const TOberbek::Turn t = TOberbek::TurningStep(5, true);
  EXPECT_EQ(Text(t.c), Text(0.98));
  EXPECT_EQ(Text(t.s), Text(0.1989974874213241));
}

struct SenseCase {
  std::int64_t step;
  bool running;
  double s;
};

class TurningSenseTest : public ::testing::TestWithParam<SenseCase> {};

// The sense comes from Running alone, never from the sign of the step.
TEST_P(TurningSenseTest, SignOfSineFollowsRunning) {
  const TOberbek::Turn t = TOberbek::TurningStep(GetParam().step, GetParam().running);
  EXPECT_EQ(Text(t.c), Text(0.98));
  EXPECT_EQ(Text(t.s), Text(GetParam().s));
}

INSTANTIATE_TEST_SUITE_P(Steps, TurningSenseTest,
                         ::testing::Values(SenseCase{5, true, 0.1989974874213241},
                                           SenseCase{-5, true, 0.1989974874213241},
                                           SenseCase{5, false, -0.1989974874213241},
                                           SenseCase{-5, false, -0.1989974874213241}));

struct LimitCase {
  std::int64_t step;
  double c, s;
};

class TurningLimitTest : public ::testing::TestWithParam<LimitCase> {};

// No step, no turn; a chord of the pulley's diameter, half a turn; longer chords stay at half a
// turn instead of taking the root of a negative number.
TEST_P(TurningLimitTest, ExactValuesAndNoNaN) {
  for (bool running : {true, false}) {
    const TOberbek::Turn t = TOberbek::TurningStep(GetParam().step, running);
    EXPECT_EQ(Text(t.c), Text(GetParam().c));
    EXPECT_EQ(Text(std::fabs(t.s)), Text(GetParam().s));
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, TurningLimitTest,
                         ::testing::Values(LimitCase{0, 1.0, 0.0}, LimitCase{50, -1.0, 0.0},
                                           LimitCase{-50, -1.0, 0.0}, LimitCase{51, -1.0, 0.0},
                                           LimitCase{430, -1.0, 0.0},
                                           LimitCase{4294967295LL, -1.0, 0.0}));

TEST_F(ModelTest, FivePixelStepFromRestMovesPointTwoAndWeightOne) {
  ResetFor(0.25);
  state.Running = true;
  model.SetLoadPos(5);
  model.DrawCross(true);
  EXPECT_EQ(Text(model.PX[2]), Text(-172.08200502515734));
  EXPECT_EQ(Text(model.PY[2]), Text(-36.98355778615304));
  EXPECT_EQ(Weight(1), (std::vector<TPoint>{{5, 223}, {8, 205}, {26, 209}, {22, 226}}));
  // Point 2 is drawn at (7, 212): the left rod's end rises. It starts the rod's far side.
  EXPECT_EQ(canvas.Pixel(7, 212), clBlue);
  EXPECT_EQ(canvas.Pixel(3, 247), clMoneyGreen);  // where the end was at rest
  EXPECT_EQ(model.DrawnPos, 0);                   // DrawCross leaves the drawn position alone
}

TEST_F(ModelTest, NotRunningTurnsTheOtherWay) {
  ResetFor(0.25);
  state.Running = true;
  model.SetLoadPos(5);
  model.DrawCross(true);
  const double clockwise = TurnedDegrees(2, -176, -2);

  for (std::int32_t step : {5, -5}) {
    ResetFor(0.25);
    state.Running = false;
    model.SetLoadPos(step);
    model.DrawCross(true);
    EXPECT_NEAR(TurnedDegrees(2, -176, -2), -clockwise, 1e-12) << step;
    EXPECT_GT(model.PY[2], -2.0) << "the left rod's end drops";
  }
  EXPECT_GT(clockwise, 11.0);
}

TEST_F(ModelTest, StepsAddUpAlongTheChords) {
  state.Running = true;
  Step(1);
  EXPECT_EQ(Text(std::round(TurnedDegrees(2, -176, -2) * 1e5) / 1e5), Text(2.29198));
  Step(2);
  const double twoSteps = TurnedDegrees(2, -176, -2);
  model.Reset();
  Step(2);
  const double oneStep = TurnedDegrees(2, -176, -2);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.5f", twoSteps);
  EXPECT_STREQ(buf, "4.58397");
  std::snprintf(buf, sizeof buf, "%.5f", oneStep);
  EXPECT_STREQ(buf, "4.58489");
}

// Each turn is evaluated in extended precision and rounded once to double when stored; over a fall
// the roundings add up, so a double evaluation drifts off within a few steps.
TEST_F(ModelTest, TurnsRoundOnceFromExtendedPrecision) {
  SKIP_WITHOUT_X87();
  ResetFor(0.17);
  std::vector<double> x(model.PX, model.PX + 33), y(model.PY, model.PY + 33);
  std::vector<double> xd = x, yd = y;
  bool doubleDrifted = false;
  state.Running = true;
  for (std::int32_t p = 3; p <= 430; p += 3) {
    Step(p);
    const TOberbek::Turn t = TOberbek::TurningStep(3, true);
    for (int i = 1; i <= 32; ++i) {
      const long double xi = x[i], yi = y[i];
      x[i] = static_cast<double>(xi * t.c - yi * t.s);
      y[i] = static_cast<double>(xi * t.s + yi * t.c);
      const double xdi = xd[i], ydi = yd[i];
      xd[i] = xdi * t.c - ydi * t.s;
      yd[i] = xdi * t.s + ydi * t.c;
      ASSERT_EQ(Text(model.PX[i]), Text(x[i])) << p << " point " << i;
      ASSERT_EQ(Text(model.PY[i]), Text(y[i])) << p << " point " << i;
    }
    doubleDrifted |= xd != x || yd != y;
  }
  EXPECT_TRUE(doubleDrifted) << "the check cannot tell extended from double arithmetic";
}

TEST_F(ModelTest, ZeroStepLeavesEveryPointInPlace) {
  state.Running = true;
  Step(7);
  std::vector<double> before(model.PX, model.PX + 33);
  before.insert(before.end(), model.PY, model.PY + 33);
  model.DrawCross(true);  // LoadPos == DrawnPos
  std::vector<double> after(model.PX, model.PX + 33);
  after.insert(after.end(), model.PY, model.PY + 33);
  EXPECT_EQ(after, before);
}

TEST_F(ModelTest, HalfTurnAtFiftyPixels) {
  ResetFor(0.02);
  state.Running = true;
  model.SetLoadPos(50);
  model.DrawCross(true);
  EXPECT_EQ(Text(model.PX[2]), Text(176.0));
  EXPECT_EQ(Text(model.PY[2]), Text(2.0));
  // Weight 1 now stands where weight 3 stood, its corners in the opposite order.
  EXPECT_EQ(Weight(1), (std::vector<TPoint>{{222, 240}, {222, 258}, {204, 258}, {204, 240}}));
}

TEST_F(ModelTest, HugeStepsKeepEveryCoordinateFinite) {
  state.Running = true;
  for (std::int32_t p : {51, 1000, INT32_MAX, INT32_MIN, 0}) {
    Step(p);
    for (int i = 1; i <= 32; ++i) {
      ASSERT_TRUE(std::isfinite(model.PX[i])) << p << " point " << i;
      ASSERT_TRUE(std::isfinite(model.PY[i])) << p << " point " << i;
    }
  }
}

// ---- Erasing ---------------------------------------------------------------------------------

class EraseTest : public ModelTest, public ::testing::WithParamInterface<std::int32_t> {};

// Erasing turns nothing, whatever LoadPos holds, and paints over exactly the last drawing.
TEST_P(EraseTest, EraseRestoresTheBackgroundAndTurnsNothing) {
  state.Running = true;
  Step(4);  // turned and drawn on a clean canvas
  EXPECT_NE(canvas.Pixels(), PixelCanvas(369, 537, clMoneyGreen).Pixels());
  const std::vector<double> px(model.PX, model.PX + 33), py(model.PY, model.PY + 33);
  model.SetLoadPos(GetParam());
  for (bool running : {true, false}) {
    state.Running = running;
    model.DrawCross(false);
    EXPECT_EQ(std::vector<double>(model.PX, model.PX + 33), px);
    EXPECT_EQ(std::vector<double>(model.PY, model.PY + 33), py);
  }
  EXPECT_EQ(canvas.Pixels(), PixelCanvas(369, 537, clMoneyGreen).Pixels());
}

INSTANTIATE_TEST_SUITE_P(LoadPositions, EraseTest, ::testing::Values(4, 0, 9, -3, 60, 100000));

// ---- Load position ---------------------------------------------------------------------------

TEST_F(ModelTest, GetLoadPosReturnsTheDrawnPositionUntilThePainting) {
  EXPECT_EQ(model.GetLoadPos(), 0);
  model.SetLoadPos(12);
  EXPECT_EQ(model.GetLoadPos(), 0);
  EXPECT_EQ(model.LoadPos, 12);
  model.DrawScene();
  EXPECT_EQ(model.GetLoadPos(), 12);
  model.SetLoadPos(-40000);  // no bound is applied
  EXPECT_EQ(model.LoadPos, -40000);
  EXPECT_EQ(model.GetLoadPos(), 12);
  model.Reset();
  EXPECT_EQ(model.GetLoadPos(), 0);
  EXPECT_EQ(model.LoadPos, 0);
}

}  // namespace
}  // namespace oberbeck
