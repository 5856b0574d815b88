#include "picture/pixel_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace oberbeck {

namespace {

// Products of two coordinate differences exceed 64 bits when coordinates lie far off the canvas.
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UWide;

// floor(num / den) and ceil(num / den) for den > 0.
template <typename Int>
Int FloorDiv(Int num, Int den) {
  Int q = num / den;
  if (num % den != 0 && num < 0) --q;
  return q;
}
template <typename Int>
Int CeilDiv(Int num, Int den) {
  return -FloorDiv(-num, den);
}

long long Clamp(Wide v, long long lo, long long hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return static_cast<long long>(v);
}

inline void Unite(PixelRect& d, int left, int top, int right, int bottom) {
  if (d.Empty()) {
    d = {left, top, right, bottom};
    return;
  }
  d.left = std::min(d.left, left);
  d.top = std::min(d.top, top);
  d.right = std::max(d.right, right);
  d.bottom = std::max(d.bottom, bottom);
}

}  // namespace

PixelCanvas::PixelCanvas(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill),
      tilesWide_((width_ + kTile - 1) / kTile),
      tilesHigh_((height_ + kTile - 1) / kTile),
      touched_(static_cast<std::size_t>(tilesWide_) * static_cast<std::size_t>(tilesHigh_), 0) {}

void PixelCanvas::Touch(int x, int y) {
  touched_[TileOf(x, y)] = 1;
}

void PixelCanvas::TouchTiles(int y, int xa, int xb) {
  std::fill(touched_.begin() + static_cast<std::ptrdiff_t>(TileOf(xa, y)),
            touched_.begin() + static_cast<std::ptrdiff_t>(TileOf(xb, y)) + 1, std::uint8_t{1});
}

bool PixelCanvas::InClip(int x, int y) const {
  if (clip_.empty()) return true;
  return std::any_of(clip_.begin(), clip_.end(), [x, y](const PixelRect& r) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
  });
}

bool PixelCanvas::MayTouch(long long left, long long top, long long right, long long bottom) const {
  if (clip_.empty()) return true;
  return right >= clipBounds_.left && left < clipBounds_.right && bottom >= clipBounds_.top &&
         top < clipBounds_.bottom;
}

void PixelCanvas::SetClip(std::vector<PixelRect> rects) {
  // An empty list would mean no clip at all: a rectangle with nothing in it clips everything away.
  std::erase_if(rects, [](const PixelRect& r) { return r.Empty(); });
  if (rects.empty()) rects.push_back({0, 0, 0, 0});
  clipBounds_ = rects.front();
  for (const PixelRect& r : rects) Unite(clipBounds_, r.left, r.top, r.right, r.bottom);
  clip_ = std::move(rects);
}

void PixelCanvas::ClearClip() {
  clip_.clear();
}

void PixelCanvas::ClearTouched() {
  std::fill(touched_.begin(), touched_.end(), std::uint8_t{0});
}

void PixelCanvas::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || !InClip(x, y)) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
  Touch(x, y);
}

void PixelCanvas::Fill(int y, int xa, int xb, Color color) {
  auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
  std::fill(row + xa, row + xb + 1, color);
  TouchTiles(y, xa, xb);
}

void PixelCanvas::Span(long long y, long long xa, long long xb, Color color) {
  if (y < 0 || y >= height_) return;
  xa = std::max(xa, 0LL);
  xb = std::min(xb, static_cast<long long>(width_) - 1);
  if (xa > xb) return;
  const int row = static_cast<int>(y), first = static_cast<int>(xa), last = static_cast<int>(xb);
  if (clip_.empty()) {
    Fill(row, first, last, color);
    return;
  }
  for (const PixelRect& r : clip_) {
    if (row < r.top || row >= r.bottom) continue;
    const int a = std::max(first, r.left), b = std::min(last, r.right - 1);
    if (a <= b) Fill(row, a, b, color);
  }
}

// The pixel for step t along the major axis is the one nearest to the ideal line in the minor
// axis, a tie going away from the start: minor offset = floor((2 t |dminor| + |dmajor|) /
// (2 |dmajor|)). Steps t = 0 .. |dmajor| - 1 are drawn, so the end point is left out. Only the
// steps whose major coordinate lies on the canvas are visited.
void PixelCanvas::Line(TPoint from, TPoint to, Color color) {
  const long long dx = static_cast<long long>(to.x) - from.x;
  const long long dy = static_cast<long long>(to.y) - from.y;
  const long long adx = std::llabs(dx), ady = std::llabs(dy);
  if (!MayTouch(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x),
                std::max(from.y, to.y)))
    return;
  const bool xMajor = adx >= ady;
  const long long amaj = xMajor ? adx : ady;
  const long long amin = xMajor ? ady : adx;
  if (amaj == 0) return;
  const long long smaj = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const long long smin = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const long long maj0 = xMajor ? from.x : from.y;
  const long long min0 = xMajor ? from.y : from.x;
  const long long majLimit = xMajor ? width_ : height_;
  const long long minLimit = xMajor ? height_ : width_;

  long long tLo = 0, tHi = amaj - 1;
  if (smaj > 0) {
    tLo = std::max(tLo, -maj0);
    tHi = std::min(tHi, majLimit - 1 - maj0);
  } else {
    tLo = std::max(tLo, maj0 - majLimit + 1);
    tHi = std::min(tHi, maj0);
  }
  if (tLo > tHi) return;

  const long long den = 2 * amaj;
  const Wide start = static_cast<Wide>(2) * tLo * amin + amaj;
  long long q = static_cast<long long>(start / den);
  long long rem = static_cast<long long>(start % den);
  long long maj = maj0 + smaj * tLo;
  long long mn = min0 + smin * q;
  const bool clipped = !clip_.empty();
  for (long long t = tLo; t <= tHi; ++t) {
    const int x = static_cast<int>(xMajor ? maj : mn);
    const int y = static_cast<int>(xMajor ? mn : maj);
    if (mn >= 0 && mn < minLimit && (!clipped || InClip(x, y))) {
      pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
      touched_[TileOf(x, y)] = 1;
    }
    maj += smaj;
    rem += 2 * amin;
    if (rem >= den) {  // 2 |dminor| <= 2 |dmajor|: at most one carry per step
      rem -= den;
      mn += smin;
    }
  }
}

void PixelCanvas::MoveTo(int x, int y) {
  penPos_ = {x, y};
}

void PixelCanvas::LineTo(int x, int y) {
  const TPoint to{x, y};
  Line(penPos_, to, Pen.Color);
  penPos_ = to;
}

void PixelCanvas::Rectangle(int left, int top, int right, int bottom) {
  long long l = left, t = top, r = right, b = bottom;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (l == r || t == b || !MayTouch(l, t, r - 1, b - 1)) return;
  Span(t, l, r - 1, Pen.Color);
  if (b - 1 > t) Span(b - 1, l, r - 1, Pen.Color);
  const long long yFirst = std::max(t + 1, 0LL);
  const long long yLast = std::min(b - 2, static_cast<long long>(height_) - 1);
  for (long long y = yFirst; y <= yLast; ++y) {
    Span(y, l, l, Pen.Color);
    Span(y, r - 1, r - 1, Pen.Color);
    Span(y, l + 1, r - 2, Brush.Color);
  }
}

// A pixel belongs to the ellipse when its centre lies inside the ellipse inscribed in the
// rectangle [left, right] x [top, bottom] of pixel edges. In half-pixel units measured from the
// rectangle's centre (dx2 = 2x + 1 - (left + right), likewise dy2), that is
//   dx2^2 H^2 + dy2^2 W^2 <= W^2 H^2,
// evaluated exactly, so every row's run of pixels is symmetric about the centre and the rows are
// symmetric top to bottom. The outline is every pixel of the region with a neighbour to its left,
// right, above or below outside the region.
void PixelCanvas::Ellipse(int left, int top, int right, int bottom) {
  long long l = left, t = top, r = right, b = bottom;
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  const long long w = r - l, h = b - t;
  if (w == 0 || h == 0 || !MayTouch(l, t, r - 1, b - 1)) return;
  const UWide w2 = static_cast<UWide>(w) * static_cast<UWide>(w);
  const UWide h2 = static_cast<UWide>(h) * static_cast<UWide>(h);

  // The columns [lo, hi] of row y inside the ellipse; false when there are none.
  auto runOf = [&](long long y, long long& lo, long long& hi) {
    if (y < t || y >= b) return false;
    const long long ady2 = std::llabs(2 * y + 1 - (t + b));
    const UWide rhs = w2 * (h2 - static_cast<UWide>(ady2) * static_cast<UWide>(ady2));
    auto fits = [&](long long k) {
      const UWide kk = static_cast<UWide>(k) * static_cast<UWide>(k);
      return kk * h2 <= rhs;
    };
    // A first guess in double, made exact by the steps below.
    const double hh = static_cast<double>(h);
    const double dd = static_cast<double>(ady2);
    long long k =
        static_cast<long long>(static_cast<double>(w) * std::sqrt(hh * hh - dd * dd) / hh);
    k = std::min(std::max(k, 0LL), w);
    while (k > 0 && !fits(k)) --k;
    while (k + 1 <= w && fits(k + 1)) ++k;
    if (((k - (w - 1)) & 1) != 0) --k;  // dx2 has the parity of w - 1
    if (k < 0) return false;
    lo = (l + r - 1 - k) / 2;
    hi = (l + r - 1 + k) / 2;
    return true;
  };

  const long long yFirst = std::max(t, 0LL);
  const long long yLast = std::min(b - 1, static_cast<long long>(height_) - 1);
  if (yFirst > yLast) return;
  // The runs of the visible rows and of one row above and below them; an empty run has lo > hi.
  struct Run {
    long long lo = 0, hi = -1;
  };
  std::vector<Run> runs(static_cast<std::size_t>(yLast - yFirst + 3));
  for (long long y = yFirst - 1; y <= yLast + 1; ++y) {
    Run& run = runs[static_cast<std::size_t>(y - yFirst + 1)];
    if (!runOf(y, run.lo, run.hi)) run = Run{};
  }
  for (long long y = yFirst; y <= yLast; ++y) {
    const Run& up = runs[static_cast<std::size_t>(y - yFirst)];
    const Run& row = runs[static_cast<std::size_t>(y - yFirst + 1)];
    const Run& down = runs[static_cast<std::size_t>(y - yFirst + 2)];
    if (row.lo > row.hi) continue;
    // Inside pixels have the row above and the row below in the shape, and a neighbour each side.
    const long long innerLo = std::max({row.lo + 1, up.lo, down.lo});
    const long long innerHi = std::min({row.hi - 1, up.hi, down.hi});
    if (up.lo > up.hi || down.lo > down.hi || innerLo > innerHi) {
      Span(y, row.lo, row.hi, Pen.Color);
    } else {
      Span(y, row.lo, innerLo - 1, Pen.Color);
      Span(y, innerLo, innerHi, Brush.Color);
      Span(y, innerHi + 1, row.hi, Pen.Color);
    }
  }
}

// The inside is every pixel whose centre lies in the closed polygon by the alternate (even-odd)
// rule: on each row the crossings with the edges, taken half-open in y, are paired off and the
// pixels from ceil(first) to floor(second) filled. Pixel centres on the boundary belong to the
// inside or to the outline drawn over it, so the shape has no holes. Then the outline: every edge,
// the closing one included, drawn as by LineTo.
void PixelCanvas::Polygon(std::span<const TPoint> points) {
  if (points.size() < 2) return;
  const auto [xMin, xMax] = std::minmax_element(
      points.begin(), points.end(), [](const TPoint& p, const TPoint& q) { return p.x < q.x; });
  const auto [yMin, yMax] = std::minmax_element(
      points.begin(), points.end(), [](const TPoint& p, const TPoint& q) { return p.y < q.y; });
  if (!MayTouch(xMin->x, yMin->y, xMax->x, yMax->y)) return;
  // Crossings are exact fractions; 64 bits hold their products while the corners stay within
  // 2^19 of the origin, which covers every shape near the canvas.
  constexpr int kSmall = 1 << 19;
  const bool small = std::all_of(points.begin(), points.end(), [](const TPoint& p) {
    return p.x > -kSmall && p.x < kSmall && p.y > -kSmall && p.y < kSmall;
  });
  if (small) {
    FillPolygon<long long>(points);
  } else {
    FillPolygon<Wide>(points);
  }
  const std::size_t n = points.size();
  for (std::size_t i = 0; i < n; ++i) Line(points[i], points[(i + 1) % n], Pen.Color);
}

template <typename Int>
void PixelCanvas::FillPolygon(std::span<const TPoint> points) {
  struct Crossing {
    Int num;
    Int den;  // > 0
  };
  const std::size_t n = points.size();
  std::vector<Crossing> crossings;
  crossings.reserve(n);

  long long yMin = points[0].y, yMax = points[0].y;
  for (const TPoint& p : points) {
    yMin = std::min<long long>(yMin, p.y);
    yMax = std::max<long long>(yMax, p.y);
  }
  const long long yFirst = std::max(yMin, 0LL);
  const long long yLast = std::min(yMax, static_cast<long long>(height_) - 1);
  const long long lim = width_;
  for (long long y = yFirst; y <= yLast; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < n; ++i) {
      TPoint a = points[i], b = points[(i + 1) % n];
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      if (y < a.y || y >= b.y) continue;
      const Int den = static_cast<Int>(b.y) - a.y;
      const Int num =
          static_cast<Int>(a.x) * den + static_cast<Int>(y - a.y) * (static_cast<Int>(b.x) - a.x);
      crossings.push_back({num, den});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& p, const Crossing& q) { return p.num * q.den < q.num * p.den; });
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const Int xa = CeilDiv(crossings[i].num, crossings[i].den);
      const Int xb = FloorDiv(crossings[i + 1].num, crossings[i + 1].den);
      Span(y, Clamp(xa, -1, lim), Clamp(xb, -1, lim), Brush.Color);
    }
  }
}

void PixelCanvas::FillRect(const PixelRect& rect, Color color) {
  if (!MayTouch(rect.left, rect.top, rect.right - 1LL, rect.bottom - 1LL)) return;
  const long long yFirst = std::max(rect.top, 0);
  const long long yLast = std::min(rect.bottom, height_) - 1LL;
  for (long long y = yFirst; y <= yLast; ++y) Span(y, rect.left, rect.right - 1LL, color);
}

}  // namespace oberbeck
