#include "picture/oberbek.h"

#include <algorithm>
#include <climits>

#include "numbers/decimal_constants.h"
#include "numbers/extended.h"

namespace oberbeck {

namespace {

// Radius of the hub's pulley, metres.
constexpr Extended kR = decimal::k0_025;

// Rest offsets of the rods' points 1..16 from the axis: each rod runs along one long side outward,
// across the far end and back along the other side, open at the hub (radius 24 on the screen).
constexpr int kRod[17][2] = {
    {0, 0},                                      // unused: points are 1-based
    {-24, -2}, {-176, -2}, {-176, 2}, {-24, 2},  // rod 1, left
    {-2, 24},  {-2, 176},  {2, 176},  {2, 24},   // rod 2, down
    {24, 2},   {176, 2},   {176, -2}, {24, -2},  // rod 3, right
    {-2, -24}, {-2, -176}, {2, -176}, {2, -24},  // rod 4, up
};

// A displacement in pixels plus a fixed offset, kept within the range of the canvas's coordinates.
int Shifted(std::int32_t pos, int offset) {
  const long long v = static_cast<long long>(pos) + offset;
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

}  // namespace

TOberbek::TOberbek(PixelCanvas& canvas, const SimulationState& state)
    : canvas_(canvas), state_(state) {
  Reset();
}

std::int32_t TOberbek::WeightInset(double weightDist) {
  // 145 pixels stand for 0.25 m; the product, then the quotient, in extended precision.
  Extended n = Rint(Extended(weightDist) * 145 / Extended(0.25));
  if (IsNan(n)) n = 0;
  n = std::clamp(n, Extended(-1073741824), Extended(1073741824));
  return 145 - static_cast<std::int32_t>(n);
}

void TOberbek::Reset() {
  DrawnPos = 0;
  LoadPos = 0;
  CenterX = 179;
  CenterY = 249;
  for (int i = 1; i <= 16; ++i) {
    PX[i] = kRod[i][0];
    PY[i] = kRod[i][1];
  }
  const std::int32_t a = WeightInset(state_.WeightDist);
  // Weight w sits on rod w: an 18 x 18 square from 158 - a to 176 - a out from the axis.
  const std::int32_t weights[16][2] = {
      {a - 176, 9},  {a - 176, -9}, {a - 158, -9}, {a - 158, 9},  // weight 1, left
      {-9, 176 - a}, {-9, 158 - a}, {9, 158 - a},  {9, 176 - a},  // weight 2, down
      {158 - a, 9},  {158 - a, -9}, {176 - a, -9}, {176 - a, 9},  // weight 3, right
      {-9, a - 158}, {-9, a - 176}, {9, a - 176},  {9, a - 158},  // weight 4, up
  };
  for (int i = 0; i < 16; ++i) {
    PX[17 + i] = weights[i][0];
    PY[17 + i] = weights[i][1];
  }
}

void TOberbek::SetLoadPos(std::int32_t pos) {
  LoadPos = pos;
}

// The load's step d is laid off on the hub's pulley as a chord; the law of cosines gives the angle
// it subtends: c = (2R^2 - d^2) / (2R^2). The sense comes from Running alone: clockwise on the
// screen (s > 0, y pointing down) while the load falls, anticlockwise while it is wound back up.
TOberbek::Turn TOberbek::TurningStep(std::int64_t step, bool running) {
  const Extended d = Extended(step) / 1000;
  const Extended twoR2 = Extended(2) * kR * kR;
  Extended c = (twoR2 - d * d) / twoR2;
  if (c < Extended(-1)) c = -1;  // a chord longer than the diameter: half a turn, never a NaN
  Turn t;
  t.c = static_cast<double>(c);
  const Extended cs = t.c;
  t.s = static_cast<double>(Sqrt(1 - cs * cs));
  if (!running) t.s = -t.s;
  return t;
}

// Rounded to the nearest, ties to even.
TPoint TOberbek::ScreenPoint(int i) const {
  const Extended x = Rint(Extended(CenterX) + PX[i]);
  const Extended y = Rint(Extended(CenterY) + PY[i]);
  return {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
}

void TOberbek::DrawCross(bool Visible) {
  const Turn t = TurningStep(static_cast<std::int64_t>(LoadPos) - DrawnPos, state_.Running);
  if (Visible) {
    for (int i = 1; i <= 32; ++i) {
      const Extended x = PX[i], y = PY[i];
      PX[i] = static_cast<double>(x * t.c - y * t.s);
      PY[i] = static_cast<double>(x * t.s + y * t.c);
    }
  }
  TPoint screen[33];
  for (int i = 1; i <= 32; ++i) screen[i] = ScreenPoint(i);
  for (int w = 1; w <= 4; ++w)
    for (int k = 1; k <= 4; ++k) WeightPoints[w][k] = screen[16 + 4 * (w - 1) + k];

  canvas_.Pen.Color = Visible ? clBlue : clMoneyGreen;
  canvas_.Brush.Color = Visible ? clBlack : clMoneyGreen;
  for (int k = 1; k <= 4; ++k) {
    canvas_.MoveTo(screen[4 * k - 3].x, screen[4 * k - 3].y);
    for (int i = 4 * k - 2; i <= 4 * k; ++i) canvas_.LineTo(screen[i].x, screen[i].y);
  }
  for (int w = 1; w <= 4; ++w) canvas_.Polygon(std::span<const TPoint>(&WeightPoints[w][1], 4));
}

void TOberbek::DrawScene() {
  canvas_.Brush.Color = clMoneyGreen;
  canvas_.Pen.Color = clBlue;
  canvas_.Ellipse(193, 3, 232, 42);     // upper pulley
  canvas_.Ellipse(155, 225, 203, 273);  // hub pulley
  canvas_.Pen.Color = clBlack;
  canvas_.MoveTo(155, 248);  // left run of the thread, hub to upper pulley
  canvas_.LineTo(193, 23);
  DrawCross(false);
  DrawCross(true);
  DrawLoad();
}

void TOberbek::DrawLoad() {
  EraseLoad();
  DrawnPos = LoadPos;
  canvas_.Brush.Color = clBlack;
  canvas_.Pen.Color = clBlue;
  canvas_.Rectangle(205, Shifted(LoadPos, 90), 255, Shifted(LoadPos, 106));
  canvas_.Pen.Color = clRed;  // the marker read against the ruler
  canvas_.MoveTo(206, Shifted(LoadPos, 98));
  canvas_.LineTo(254, Shifted(LoadPos, 98));
  canvas_.Pen.Color = clBlack;  // right run of the thread, down to the load's top edge
  canvas_.MoveTo(231, 24);
  canvas_.LineTo(231, Shifted(LoadPos, 90));
}

void TOberbek::EraseLoad() {
  canvas_.Brush.Color = clMoneyGreen;
  canvas_.Pen.Color = clMoneyGreen;
  canvas_.Rectangle(205, Shifted(DrawnPos, 90), 255, Shifted(DrawnPos, 106));
}

}  // namespace oberbeck
