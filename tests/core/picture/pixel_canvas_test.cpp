// The canvas's drawing rules, pixel by pixel: lines without their end point, rectangles and
// ellipses inside right - 1 and bottom - 1, filled polygons without holes, clipping and the record
// of changed pixels.

#include "picture/pixel_canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace oberbeck {
namespace {

constexpr Color kGround = clMoneyGreen;
constexpr Color kPen = clBlue;
constexpr Color kBrush = clBlack;

using PixelSet = std::set<std::pair<int, int>>;

PixelSet PixelsOf(const PixelCanvas& c, Color color) {
  PixelSet s;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.Pixel(x, y) == color) s.insert({x, y});
  return s;
}

PixelSet Changed(const PixelCanvas& c) {
  PixelSet s;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x)
      if (c.Pixel(x, y) != kGround) s.insert({x, y});
  return s;
}

PixelCanvas Fresh(int w = 40, int h = 40) {
  PixelCanvas c(w, h, kGround);
  c.Pen.Color = kPen;
  c.Brush.Color = kBrush;
  return c;
}

// ---- Lines -----------------------------------------------------------------------------------

struct LineCase {
  std::string name;
  TPoint from, to;
  PixelSet pixels;
};

class LineToTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineToTest, DrawsFromStartAndLeavesOutTheEnd) {
  const LineCase& lc = GetParam();
  PixelCanvas c = Fresh();
  c.MoveTo(lc.from.x, lc.from.y);
  c.LineTo(lc.to.x, lc.to.y);
  EXPECT_EQ(Changed(c), lc.pixels);
  EXPECT_EQ(PixelsOf(c, kPen), lc.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineToTest,
    ::testing::Values(
        LineCase{"horizontal_right", {2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        LineCase{"horizontal_left", {6, 5}, {2, 5}, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
        LineCase{"vertical_down", {7, 1}, {7, 4}, {{7, 1}, {7, 2}, {7, 3}}},
        LineCase{"vertical_up", {7, 4}, {7, 1}, {{7, 4}, {7, 3}, {7, 2}}},
        LineCase{"diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
        LineCase{"anti_diagonal", {4, 1}, {1, 4}, {{4, 1}, {3, 2}, {2, 3}}},
        LineCase{"shallow", {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        LineCase{"steep_up", {3, 10}, {5, 5}, {{3, 10}, {3, 9}, {4, 8}, {4, 7}, {5, 6}}},
        LineCase{"one_step", {9, 9}, {10, 9}, {{9, 9}}},
        LineCase{"zero_length", {9, 9}, {9, 9}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(LineTo, MovesTheCurrentPositionSoAPolylineHasNoGapsOrDoubles) {
  PixelCanvas c = Fresh();
  c.MoveTo(1, 1);
  c.LineTo(5, 1);
  c.LineTo(5, 4);
  c.LineTo(1, 4);
  // Three sides, open at the start: 4 + 3 + 4 pixels, the last end point (1, 4) left out.
  EXPECT_EQ(Changed(c).size(), 11u);
  EXPECT_EQ(c.Pixel(5, 1), kPen);  // the corner is drawn as the start of the second line
  EXPECT_EQ(c.Pixel(1, 4), kGround);
  EXPECT_EQ(c.Pixel(1, 2), kGround);  // the side back to the start is not drawn
}

// Every line has max(|dx|, |dy|) pixels, one per step of the major axis, 8-connected, each within
// half a pixel of the ideal line across it; the end point is never drawn.
TEST(LineTo, RandomLinesFollowTheIdealLine) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> coord(0, 59);
  for (int trial = 0; trial < 500; ++trial) {
    const TPoint a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
    PixelCanvas c = Fresh(60, 60);
    c.MoveTo(a.x, a.y);
    c.LineTo(b.x, b.y);
    const PixelSet got = Changed(c);
    const long dx = b.x - a.x, dy = b.y - a.y;
    const long n = std::max(std::labs(dx), std::labs(dy));
    SCOPED_TRACE(testing::Message() << a.x << "," << a.y << " -> " << b.x << "," << b.y);
    ASSERT_EQ(static_cast<long>(got.size()), n);
    if (n == 0) continue;
    EXPECT_TRUE(got.count({a.x, a.y}));
    EXPECT_FALSE(got.count({b.x, b.y}));
    for (const auto& [x, y] : got) {
      // Distance across the major axis, scaled by n to stay in integers.
      const long across = std::labs(dx) >= std::labs(dy)
                              ? std::labs((y - a.y) * n - dy * (std::labs(x - a.x)))
                              : std::labs((x - a.x) * n - dx * (std::labs(y - a.y)));
      EXPECT_LE(2 * across, n) << x << "," << y;
    }
  }
}

// ---- Rectangles ------------------------------------------------------------------------------

struct RectCase {
  int left, top, right, bottom;
};

class RectangleTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectangleTest, OutlineInPenInsideInBrushUpToRightMinusOne) {
  const RectCase rc = GetParam();
  PixelCanvas c = Fresh();
  c.Rectangle(rc.left, rc.top, rc.right, rc.bottom);
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const bool in = x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
      const bool edge = x == rc.left || x == rc.right - 1 || y == rc.top || y == rc.bottom - 1;
      const Color want = !in ? kGround : edge ? kPen : kBrush;
      ASSERT_EQ(c.Pixel(x, y), want) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RectangleTest,
                         ::testing::Values(RectCase{5, 5, 6, 6}, RectCase{5, 5, 7, 7},
                                           RectCase{5, 5, 8, 8}, RectCase{3, 4, 13, 9},
                                           RectCase{3, 4, 4, 14}, RectCase{2, 3, 30, 4},
                                           RectCase{10, 20, 35, 36}));

TEST(Rectangle, EmptyRectangleDrawsNothing) {
  PixelCanvas c = Fresh();
  c.Rectangle(5, 5, 5, 20);
  c.Rectangle(5, 5, 20, 5);
  EXPECT_TRUE(Changed(c).empty());
}

TEST(Rectangle, SwappedCornersDrawTheSameRectangle) {
  PixelCanvas a = Fresh(), b = Fresh();
  a.Rectangle(3, 4, 13, 9);
  b.Rectangle(13, 9, 3, 4);
  EXPECT_EQ(a.Pixels(), b.Pixels());
}

// ---- Ellipses --------------------------------------------------------------------------------

struct EllipseCase {
  int left, top, right, bottom;
};

class EllipseTest : public ::testing::TestWithParam<EllipseCase> {};

// Inscribed: inside the rectangle up to right - 1 and bottom - 1, touching all four sides;
// symmetric both ways; each row one run; the outline (pen) closes the inside (brush) off.
TEST_P(EllipseTest, InscribedSymmetricOutlinedAndFilled) {
  const EllipseCase e = GetParam();
  PixelCanvas c = Fresh(60, 60);
  c.Ellipse(e.left, e.top, e.right, e.bottom);
  const PixelSet all = Changed(c);
  ASSERT_FALSE(all.empty());
  int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
  for (const auto& [x, y] : all) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
    const Color p = c.Pixel(x, y);
    EXPECT_TRUE(p == kPen || p == kBrush);
    // Mirror images carry the same colour.
    EXPECT_EQ(c.Pixel(e.left + e.right - 1 - x, y), p);
    EXPECT_EQ(c.Pixel(x, e.top + e.bottom - 1 - y), p);
    if (p == kBrush) {
      // An inside pixel has all four neighbours in the shape.
      for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
        EXPECT_TRUE(all.count({nx, ny})) << x << "," << y;
    } else {
      // An outline pixel has a neighbour outside.
      int outside = 0;
      for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
        outside += !all.count({nx, ny});
      EXPECT_GT(outside, 0) << x << "," << y;
    }
  }
  EXPECT_EQ(minX, e.left);
  EXPECT_EQ(maxX, e.right - 1);
  EXPECT_EQ(minY, e.top);
  EXPECT_EQ(maxY, e.bottom - 1);
  for (int y = minY; y <= maxY; ++y) {
    int runs = 0;
    for (int x = 0; x < c.Width(); ++x) runs += all.count({x, y}) && !all.count({x - 1, y});
    EXPECT_EQ(runs, 1) << "row " << y;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EllipseTest,
                         ::testing::Values(EllipseCase{5, 5, 53, 53},  // the hub pulley's size
                                           EllipseCase{3, 3, 42, 42},  // the upper pulley's
                                           EllipseCase{10, 10, 11, 11}, EllipseCase{10, 10, 12, 12},
                                           EllipseCase{10, 10, 13, 13}, EllipseCase{4, 20, 56, 30},
                                           EllipseCase{20, 2, 29, 57}, EllipseCase{7, 9, 14, 13}));

TEST(Ellipse, HubPulleyTouchesItsLeftColumnOnTheRowAboveTheAxis) {
  PixelCanvas c = Fresh(369, 537);
  c.Ellipse(155, 225, 203, 273);
  EXPECT_EQ(c.Pixel(155, 248), kPen);
  EXPECT_EQ(c.Pixel(155, 249), kPen);
  EXPECT_EQ(c.Pixel(154, 248), kGround);
  EXPECT_EQ(c.Pixel(203, 249), kGround);  // the right column of the rectangle lies outside
  EXPECT_EQ(c.Pixel(179, 273), kGround);  // so does the bottom row
  EXPECT_EQ(c.Pixel(179, 249), kBrush);
}

TEST(Ellipse, UpperPulleyReachesColumn231OnRow22) {
  PixelCanvas c = Fresh(369, 537);
  c.Ellipse(193, 3, 232, 42);
  EXPECT_EQ(c.Pixel(231, 22), kPen);
  EXPECT_EQ(c.Pixel(193, 22), kPen);
  EXPECT_EQ(c.Pixel(212, 3), kPen);
  EXPECT_EQ(c.Pixel(212, 41), kPen);
  EXPECT_EQ(c.Pixel(232, 22), kGround);
}

// ---- Polygons --------------------------------------------------------------------------------

// Twice the signed area of (a, b, p): which side of the edge a->b the point p lies on.
long Side(TPoint a, TPoint b, TPoint p) {
  return static_cast<long>(b.x - a.x) * (p.y - a.y) - static_cast<long>(b.y - a.y) * (p.x - a.x);
}

// Whether the pixel centre p lies in the closed convex quadrilateral q.
bool InsideConvex(const std::vector<TPoint>& q, TPoint p) {
  bool neg = false, pos = false;
  for (std::size_t i = 0; i < q.size(); ++i) {
    const long s = Side(q[i], q[(i + 1) % q.size()], p);
    neg |= s < 0;
    pos |= s > 0;
  }
  return !(neg && pos);
}

TEST(Polygon, UprightSquareCoversBothEndColumnsAndRows) {
  PixelCanvas c = Fresh(369, 537);
  const std::vector<TPoint> q{{136, 258}, {136, 240}, {154, 240}, {154, 258}};
  c.Polygon(q);
  for (int y = 235; y < 265; ++y) {
    for (int x = 130; x < 160; ++x) {
      const bool in = x >= 136 && x <= 154 && y >= 240 && y <= 258;
      const bool edge = x == 136 || x == 154 || y == 240 || y == 258;
      ASSERT_EQ(c.Pixel(x, y), !in ? kGround : edge ? kPen : kBrush) << x << "," << y;
    }
  }
}

// Turned quadrilaterals, the weights of a turned cross among them: every pixel whose centre lies
// in the shape is painted, nothing outside a one-pixel margin is, the corners are in the pen
// colour, and the closing edge is drawn.
TEST(Polygon, TurnedQuadrilateralsAreFilledWithoutHoles) {
  std::vector<std::vector<TPoint>> quads{
      {{5, 223}, {8, 205}, {26, 209}, {22, 226}},
      {{40, 10}, {52, 22}, {40, 34}, {28, 22}},
      {{3, 3}, {30, 5}, {28, 9}, {2, 6}},
  };
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
  for (int i = 0; i < 200; ++i) {
    const double a = angle(rng), cs = std::cos(a), sn = std::sin(a);
    std::vector<TPoint> q;
    for (auto [x, y] : {std::pair{-9.0, 9.0}, {-9.0, -9.0}, {9.0, -9.0}, {9.0, 9.0}})
      q.push_back({static_cast<int>(std::lround(100 + 80 * cs + x * cs - y * sn)),
                   static_cast<int>(std::lround(200 + 80 * sn + x * sn + y * cs))});
    quads.push_back(q);
  }
  for (const auto& q : quads) {
    SCOPED_TRACE(testing::Message()
                 << q[0].x << "," << q[0].y << " " << q[1].x << "," << q[1].y << " " << q[2].x
                 << "," << q[2].y << " " << q[3].x << "," << q[3].y);
    PixelCanvas c = Fresh(200, 400);
    c.Polygon(q);
    for (const TPoint& v : q) EXPECT_EQ(c.Pixel(v.x, v.y), kPen);
    for (int y = 0; y < c.Height(); ++y) {
      for (int x = 0; x < c.Width(); ++x) {
        if (InsideConvex(q, {x, y})) {
          ASSERT_NE(c.Pixel(x, y), kGround) << "hole at " << x << "," << y;
        } else if (c.Pixel(x, y) != kGround) {
          // Only the outline may stray outside, by less than a pixel.
          bool nearInside = false;
          for (int ny = y - 1; ny <= y + 1; ++ny)
            for (int nx = x - 1; nx <= x + 1; ++nx) nearInside |= InsideConvex(q, {nx, ny});
          ASSERT_TRUE(nearInside) << x << "," << y;
          ASSERT_EQ(c.Pixel(x, y), kPen);
        }
      }
    }
    // The closing edge from the last corner back to the first is drawn like the others.
    PixelCanvas edge = Fresh(200, 400);
    edge.MoveTo(q[3].x, q[3].y);
    edge.LineTo(q[0].x, q[0].y);
    for (const auto& [x, y] : PixelsOf(edge, kPen)) EXPECT_EQ(c.Pixel(x, y), kPen);
  }
}

TEST(Polygon, DoesNotMoveTheCurrentPosition) {
  PixelCanvas c = Fresh();
  c.MoveTo(1, 1);
  const std::vector<TPoint> q{{10, 10}, {20, 10}, {20, 20}};
  c.Polygon(q);
  c.LineTo(4, 1);
  EXPECT_EQ(c.Pixel(1, 1), kPen);
  EXPECT_EQ(c.Pixel(3, 1), kPen);
}

// ---- Clipping --------------------------------------------------------------------------------

// Drawing on a small canvas that looks at a window of a large one gives the large one's pixels in
// that window, for every primitive, whatever lies outside.
struct ClipCase {
  std::string name;
  std::function<void(PixelCanvas&, int dx, int dy)> draw;
};

class ClippingTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClippingTest, SmallCanvasShowsTheSameWindowOfALargeOne) {
  PixelCanvas big = Fresh(120, 120);
  GetParam().draw(big, 0, 0);
  for (auto [ox, oy] : {std::pair{30, 40}, {0, 0}, {95, 95}, {50, 5}}) {
    PixelCanvas small = Fresh(25, 20);
    GetParam().draw(small, -ox, -oy);
    for (int y = 0; y < small.Height(); ++y)
      for (int x = 0; x < small.Width(); ++x)
        ASSERT_EQ(small.Pixel(x, y), big.Pixel(x + ox, y + oy))
            << "window " << ox << "," << oy << " pixel " << x << "," << y;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, ClippingTest,
    ::testing::Values(
        ClipCase{"line",
                 [](PixelCanvas& c, int dx, int dy) {
                   c.MoveTo(3 + dx, 110 + dy);
                   c.LineTo(117 + dx, 2 + dy);
                   c.LineTo(60 + dx, 119 + dy);
                 }},
        ClipCase{"rectangle", [](PixelCanvas& c, int dx,
                                 int dy) { c.Rectangle(10 + dx, 20 + dy, 110 + dx, 100 + dy); }},
        ClipCase{"ellipse", [](PixelCanvas& c, int dx,
                               int dy) { c.Ellipse(5 + dx, 15 + dy, 115 + dx, 108 + dy); }},
        ClipCase{"polygon",
                 [](PixelCanvas& c, int dx, int dy) {
                   const std::vector<TPoint> q{{2 + dx, 60 + dy},
                                               {60 + dx, 3 + dy},
                                               {118 + dx, 70 + dy},
                                               {50 + dx, 117 + dy}};
                   c.Polygon(q);
                 }}),
    [](const auto& info) { return info.param.name; });

TEST(Clipping, FarAwayCoordinatesDrawOnlyTheVisiblePart) {
  PixelCanvas c = Fresh(369, 537);
  c.MoveTo(231, 24);
  c.LineTo(231, INT_MAX);
  for (int y = 0; y < c.Height(); ++y) EXPECT_EQ(c.Pixel(231, y), y >= 24 ? kPen : kGround);
  c.Rectangle(205, INT_MAX - 16, 255, INT_MAX);
  c.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // the outline lies outside, the inside fills
  EXPECT_EQ(PixelsOf(c, kBrush).size(), 369u * 537u);
  c.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(c.Pixel(0, 0), kBrush);
  c.SetPixel(-1, 0, kPen);
  c.SetPixel(369, 0, kPen);
  c.SetPixel(0, 537, kPen);
  EXPECT_TRUE(PixelsOf(c, kPen).empty());
}

}  // namespace
}  // namespace oberbeck
