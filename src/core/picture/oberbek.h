#pragma once
// TOberbek: the geometric model of the pendulum's moving parts on the drawing area and its
// painting. The cross of four rods and four weights turns about (CenterX, CenterY) by the load's
// step laid off as a chord on the hub pulley of radius R = 0.025 m; one pixel of load displacement
// is one millimetre of path. All arithmetic is extended precision, rounded to double where stored
// and to whole pixels to the nearest, ties to even.

#include <cstdint>

#include "picture/pixel_canvas.h"
#include "simulation/state.h"

namespace oberbeck {

class TOberbek {
 public:
  // Paints on `canvas` (the drawing area, 369 x 537); reads WeightDist and Running from `state`.
  // The new model is at rest (Reset) for the WeightDist of the moment.
  TOberbek(PixelCanvas& canvas, const SimulationState& state);

  // Rest geometry for the current WeightDist; LoadPos and DrawnPos 0. Draws nothing.
  void Reset();
  void SetLoadPos(std::int32_t pos);
  // The displacement at which the load was last drawn.
  std::int32_t GetLoadPos() const { return DrawnPos; }

  // Visible: turn by the step LoadPos - DrawnPos and draw the cross and weights (pen clBlue, brush
  // clBlack). Not visible: paint them in the background colour where they were last drawn.
  void DrawCross(bool Visible);

  // The whole scene at LoadPos: pulleys, left thread, cross erased and drawn, load.
  void DrawScene();
  // Erases the old load, records DrawnPos := LoadPos, draws the load, its marker and the right
  // thread.
  void DrawLoad();
  // Paints the load's rectangle at DrawnPos in the background colour.
  void EraseLoad();

  // The turning step for a displacement step of `step` pixels: c = (2R^2 - d^2)/(2R^2) and
  // s = sqrt(1 - c^2) with d = step/1000 (s negated when not running). c is kept within -1..1,
  // so a step beyond 50 pixels (the pulley's diameter) turns by half a revolution.
  struct Turn {
    double c;
    double s;
  };
  static Turn TurningStep(std::int64_t step, bool running);

  // The weight inset a = 145 - nearest(r*145/0.25). A distance that is not a number counts as 0
  // and nearest() is kept within +-2^30, so no r makes the geometry overflow.
  static std::int32_t WeightInset(double weightDist);

  std::int32_t CenterX = 179;
  std::int32_t CenterY = 249;
  std::int32_t DrawnPos = 0;
  std::int32_t LoadPos = 0;
  double PX[33] = {};  // 1-based: PX[1..32]
  double PY[33] = {};
  TPoint WeightPoints[5][5] = {};  // 1-based: [1..4][1..4]

 private:
  TPoint ScreenPoint(int i) const;

  PixelCanvas& canvas_;
  const SimulationState& state_;
};

}  // namespace oberbeck
