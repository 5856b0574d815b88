// The scene on the drawing area: the load and its marker against the ruler's scale, the thread,
// the order of drawing with its intended erasure marks, and repaints that change nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "picture/oberbek.h"

namespace oberbeck {
namespace {

class SceneTest : public ::testing::Test {
 protected:
  PixelCanvas canvas{369, 537, clMoneyGreen};  // the paint box, filled by the window's background
  SimulationState state;
  TOberbek model{canvas, state};

  // Paints the scene at every position from the current one to `to`, `step` pixels at a time.
  void MoveTo(std::int32_t to, std::int32_t step) {
    std::int32_t p = model.LoadPos;
    while (p != to) {
      p = step > 0 ? std::min(p + step, to) : std::max(p + step, to);
      model.SetLoadPos(p);
      model.DrawScene();
    }
  }
  std::set<int> RedRows() const {
    std::set<int> rows;
    for (int y = 0; y < canvas.Height(); ++y)
      for (int x = 0; x < canvas.Width(); ++x)
        if (canvas.Pixel(x, y) == clRed) rows.insert(y);
    return rows;
  }
  std::vector<double> Points() const {
    std::vector<double> v(model.PX + 1, model.PX + 33);
    v.insert(v.end(), model.PY + 1, model.PY + 33);
    return v;
  }
};

// A fresh drawing area painted once at rest for r.
std::vector<Color> RestPicture(double r) {
  PixelCanvas c(369, 537, clMoneyGreen);
  SimulationState s;
  s.WeightDist = r;
  TOberbek m(c, s);
  m.DrawScene();
  return c.Pixels();
}

// ---- The load, its marker and the thread -----------------------------------------------------

class LoadTest : public SceneTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(LoadTest, LoadMarkerAndThreadAtP) {
  const std::int32_t P = GetParam();
  state.Running = true;
  model.DrawScene();
  MoveTo(P, 5);
  for (int y = P + 90; y <= P + 105; ++y) {
    for (int x = 205; x <= 254; ++x) {
      const bool edge = x == 205 || x == 254 || y == P + 90 || y == P + 105;
      const Color want = edge ? clBlue : y == P + 98 ? clRed : clBlack;
      ASSERT_EQ(canvas.Pixel(x, y), want) << x << "," << y;
    }
  }
  EXPECT_EQ(RedRows(), std::set<int>{P + 98});
  for (int y = 24; y <= P + 89; ++y) ASSERT_EQ(canvas.Pixel(231, y), clBlack) << y;
  EXPECT_NE(canvas.Pixel(231, 23), clBlack);
  EXPECT_EQ(model.GetLoadPos(), P);
}

INSTANTIATE_TEST_SUITE_P(Positions, LoadTest, ::testing::Values(0, 1, 100, 430));

TEST_F(SceneTest, AtRestTheLoadHangsInItsPlaceOnTheGround) {
  model.DrawScene();
  // Nothing but the thread touches the load's surroundings at rest.
  for (int y = 88; y <= 107; ++y) {
    EXPECT_EQ(canvas.Pixel(204, y), clMoneyGreen) << y;
    EXPECT_EQ(canvas.Pixel(255, y), clMoneyGreen) << y;
  }
  for (int x = 205; x <= 254; ++x) {
    EXPECT_EQ(canvas.Pixel(x, 89), x == 231 ? clBlack : clMoneyGreen) << x;
    EXPECT_EQ(canvas.Pixel(x, 106), clMoneyGreen) << x;
  }
  EXPECT_EQ(RedRows(), std::set<int>{98});  // level with the ruler's long tick labelled 10
}

TEST_F(SceneTest, AtP430TheLoadStaysInsideTheDrawingArea) {
  state.Running = true;
  model.DrawScene();
  MoveTo(430, 6);
  EXPECT_EQ(canvas.Pixel(230, 535), clBlue);  // the load's bottom row
  EXPECT_EQ(canvas.Pixel(230, 536), clMoneyGreen);
  EXPECT_EQ(RedRows(), std::set<int>{528});
}

// ---- Repaints and positions ------------------------------------------------------------------

class RepaintTest : public SceneTest, public ::testing::WithParamInterface<std::int32_t> {};

// A painting with a step leaves the intended erasure marks, which the next painting removes; from
// then on, paintings without a change of LoadPos give the same picture and turn nothing.
TEST_P(RepaintTest, TwoPaintingsWithoutChangeGiveTheSamePicture) {
  state.Running = true;
  model.DrawScene();
  MoveTo(GetParam(), 4);
  const std::vector<Color> afterStep = canvas.Pixels();
  model.DrawScene();
  const std::vector<Color> first = canvas.Pixels();
  const std::vector<double> points = Points();
  model.DrawScene();
  EXPECT_EQ(Points(), points);
  EXPECT_TRUE(canvas.Pixels() == first);
  EXPECT_EQ(afterStep == first, GetParam() == 0) << "marks are left only by a painting with a step";
}

TEST_F(SceneTest, FirstPaintingOnAFreshAreaIsRepeatedExactly) {
  model.DrawScene();
  const std::vector<Color> first = canvas.Pixels();
  model.DrawScene();
  EXPECT_TRUE(canvas.Pixels() == first);
}

INSTANTIATE_TEST_SUITE_P(Positions, RepaintTest, ::testing::Values(0, 123, 430));

TEST_F(SceneTest, MarkerRowMinus98IsTheDrawnPosition) {
  const std::vector<std::pair<bool, std::vector<std::int32_t>>> phases{
      {true, {0, 1, 3, 7, 12, 18, 25, 33, 120, 121, 200, 430}},  // a fall, and a platform repaint
      {false, {429, 428, 300, 299, 12, 0}},                      // wound back up
      {false, {-7, 600, 5}},                                     // anything SetLoadPos accepts
  };
  for (const auto& [running, positions] : phases) {
    state.Running = running;
    for (std::int32_t p : positions) {
      model.SetLoadPos(p);
      model.DrawScene();
      const std::set<int> rows = RedRows();
      const bool visible = p + 98 >= 0 && p + 98 < canvas.Height();
      EXPECT_EQ(rows, visible ? std::set<int>{p + 98} : std::set<int>{}) << p;
      EXPECT_EQ(model.GetLoadPos(), p);
      EXPECT_EQ(model.DrawnPos, model.LoadPos);
    }
  }
}

// The platform fills the area with the background and asks for a painting in the middle of a run.
TEST_F(SceneTest, PlatformRepaintMidRunTurnsNothing) {
  state.Running = true;
  model.DrawScene();
  MoveTo(150, 5);
  const std::vector<double> points = Points();
  canvas.FillRect({0, 0, 369, 537}, clMoneyGreen);
  model.DrawScene();
  EXPECT_EQ(Points(), points);
  EXPECT_EQ(RedRows(), std::set<int>{248});
  const std::vector<Color> repainted = canvas.Pixels();
  canvas.FillRect({0, 0, 369, 537}, clMoneyGreen);
  model.DrawScene();
  EXPECT_TRUE(canvas.Pixels() == repainted);
}

// Every colour is set right before it is used: what an earlier drawing left on the canvas does
// not matter.
TEST_F(SceneTest, LeftoverPenAndBrushDoNotMatter) {
  canvas.Pen.Color = clLime;
  canvas.Brush.Color = clSkyBlue;
  model.DrawScene();
  EXPECT_TRUE(canvas.Pixels() == RestPicture(0.02));
}

// ---- Order of drawing ------------------------------------------------------------------------

TEST_F(SceneTest, WeightsLieOverTheRods) {
  model.DrawScene();
  // Rod 3's sides run along rows 247 and 251 out to column 354; weight 3 covers columns 204..222.
  EXPECT_EQ(canvas.Pixel(230, 247), clBlue);
  EXPECT_EQ(canvas.Pixel(230, 251), clBlue);
  EXPECT_EQ(canvas.Pixel(210, 247), clBlack);
  EXPECT_EQ(canvas.Pixel(210, 251), clBlack);
  EXPECT_EQ(canvas.Pixel(204, 249), clBlue);  // the weight's outline
}

// The old cross is erased after the hub and the left run of the thread are drawn: where an old
// rod crossed them, the hub shows gaps until the next painting.
TEST_F(SceneTest, ErasedCrossLeavesGapsInTheHub) {
  PixelCanvas hubOnly(369, 537, clMoneyGreen);
  hubOnly.Pen.Color = clBlue;
  hubOnly.Ellipse(155, 225, 203, 273);
  state.Running = true;
  model.DrawScene();
  model.SetLoadPos(2);
  model.DrawScene();
  int gaps = 0;
  for (int y = 225; y < 273; ++y)
    for (int x = 155; x < 203; ++x)
      if (hubOnly.Pixel(x, y) == clBlue && canvas.Pixel(x, y) == clMoneyGreen) ++gaps;
  EXPECT_GT(gaps, 0);
}

// The old load is erased after the new cross is drawn, so the part of its rectangle that the new
// load does not cover is left in the background colour even where a rod of the new cross passes.
TEST_F(SceneTest, ErasedLoadCutsThroughTheNewCross) {
  PixelCanvas crossOnly(369, 537, clMoneyGreen);
  TOberbek twin(crossOnly, state);  // turns in step with the model and draws only the cross
  state.Running = true;
  model.DrawScene();
  int cut = 0;
  for (std::int32_t p = 1; p <= 300; ++p) {
    const int oldTop = model.DrawnPos + 90;
    model.SetLoadPos(p);
    model.DrawScene();
    crossOnly.FillRect({0, 0, 369, 537}, clMoneyGreen);
    twin.SetLoadPos(p);
    twin.DrawCross(true);
    twin.DrawnPos = p;
    ASSERT_EQ(std::vector<double>(model.PX, model.PX + 33),
              std::vector<double>(twin.PX, twin.PX + 33))
        << p;
    for (int x = 205; x <= 254; ++x) {
      if (x == 231) continue;  // the thread is drawn again at the end
      ASSERT_EQ(canvas.Pixel(x, oldTop), clMoneyGreen) << p << ": " << x;
      cut += crossOnly.Pixel(x, oldTop) != clMoneyGreen;
    }
  }
  EXPECT_GT(cut, 0) << "no rod ever crossed the old load's top row";
}

// ---- Whole runs ------------------------------------------------------------------------------

// The run control's sequence: a fall tick by tick, the return one pixel per step, then the cross
// and load erased, the model reset and the scene painted: exactly the picture of a fresh start.
TEST_F(SceneTest, FallAndReturnEndWithTheRestPicture) {
  state.WeightDist = 0.17;
  model.Reset();
  model.DrawScene();
  state.Running = true;
  std::int32_t p = 0;
  for (int tick = 1; p < 430; ++tick) {
    p = std::min(430, tick * tick / 40);  // speeding up, about as the dynamics do
    model.SetLoadPos(p);
    const std::vector<Color> before = canvas.Pixels();
    canvas.ClearTouched();
    model.DrawScene();
    const std::vector<std::uint8_t>& touched = canvas.Touched();
    const auto tile = [&](int x, int y) {
      return static_cast<std::size_t>(y / PixelCanvas::kTile) * canvas.TilesWide() +
             x / PixelCanvas::kTile;
    };
    for (int y = 0; y < canvas.Height(); ++y)
      for (int x = 0; x < canvas.Width(); ++x)
        if (before[static_cast<std::size_t>(y) * 369 + x] != canvas.Pixel(x, y)) {
          ASSERT_TRUE(touched[tile(x, y)])
              << "changed pixel " << x << "," << y << " in a tile not marked as drawn on";
        }
  }
  state.Running = false;
  for (std::int32_t q = model.GetLoadPos() - 1; q >= 0; --q) {
    model.SetLoadPos(q);
    model.DrawScene();
  }
  model.DrawCross(false);
  model.EraseLoad();
  model.Reset();
  model.DrawScene();
  EXPECT_TRUE(canvas.Pixels() == RestPicture(0.17));
}

// Start of a run with a new distance: the old cross erased, the model reset, the new one drawn.
TEST_F(SceneTest, NewDistanceLeavesNoTraceOfTheOldWeights) {
  model.DrawScene();
  model.DrawCross(false);
  state.WeightDist = 0.25;
  model.Reset();
  model.DrawScene();
  EXPECT_TRUE(canvas.Pixels() == RestPicture(0.25));
  EXPECT_FALSE(canvas.Pixels() == RestPicture(0.02));
}

}  // namespace
}  // namespace oberbeck
