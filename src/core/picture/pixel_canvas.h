#pragma once
// A software pixel canvas with the drawing rules the apparatus picture is specified in: a one-pixel
// solid pen, a solid brush, no anti-aliasing.
//   LineTo     draws from the current position to (x, y), leaving out (x, y) itself.
//   Rectangle  covers columns left..right-1 and rows top..bottom-1: outline in the pen colour,
//              inside in the brush colour.
//   Ellipse    is inscribed in left..right-1, top..bottom-1: outline in the pen, inside in the
//   brush. Polygon    is closed, outlined in the pen colour and filled with the brush colour.
// Drawing outside the canvas is clipped, and so is drawing outside the clip rectangles while a clip
// is set (a window's canvas during its paint event). The canvas records which 16 x 16 tiles it drew
// on since the last ClearTouched(), so a window can show only what changed.

#include <cstdint>
#include <span>
#include <vector>

namespace oberbeck {

// 0x00RRGGBB.
using Color = std::uint32_t;

constexpr Color Rgb(int r, int g, int b) {
  return (static_cast<Color>(r) << 16) | (static_cast<Color>(g) << 8) | static_cast<Color>(b);
}

constexpr Color clBlack = Rgb(0, 0, 0);
constexpr Color clWhite = Rgb(255, 255, 255);
constexpr Color clRed = Rgb(255, 0, 0);
constexpr Color clGreen = Rgb(0, 128, 0);
constexpr Color clLime = Rgb(0, 255, 0);
constexpr Color clBlue = Rgb(0, 0, 255);
constexpr Color clGray = Rgb(128, 128, 128);
constexpr Color clSilver = Rgb(192, 192, 192);
constexpr Color clMoneyGreen = Rgb(192, 220, 192);
constexpr Color clSkyBlue = Rgb(166, 202, 240);

struct TPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool Empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class PixelCanvas {
 public:
  PixelCanvas(int width, int height, Color fill);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Color Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  void SetPixel(int x, int y, Color color);  // clipped
  // Row-major pixels, 0x00RRGGBB each.
  const std::vector<Color>& Pixels() const { return pixels_; }

  struct {
    oberbeck::Color Color = clBlack;
  } Pen;
  struct {
    oberbeck::Color Color = clWhite;
  } Brush;

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Rectangle(int left, int top, int right, int bottom);
  void Ellipse(int left, int top, int right, int bottom);
  void Polygon(std::span<const TPoint> points);
  // Fills the rectangle (right and bottom exclusive) with a colour, pen and brush untouched.
  void FillRect(const PixelRect& rect, Color color);

  // Until ClearClip(), drawing changes only pixels inside one of `rects` (the union of them).
  void SetClip(std::vector<PixelRect> rects);
  void ClearClip();

  // The tiles drawn on since the last ClearTouched(), one flag per kTile x kTile tile, row-major,
  // TilesWide() per row; a flag is set whether or not the drawing changed a pixel's colour.
  static constexpr int kTile = 16;
  int TilesWide() const { return tilesWide_; }
  int TilesHigh() const { return tilesHigh_; }
  const std::vector<std::uint8_t>& Touched() const { return touched_; }
  void ClearTouched();

 private:
  void Touch(int x, int y);
  void TouchTiles(int y, int xa, int xb);
  // The index of the tile holding pixel (x, y) of the canvas (both not negative).
  std::size_t TileOf(int x, int y) const {
    return (static_cast<std::size_t>(static_cast<unsigned>(y)) / kTile) * tilesWide_ +
           static_cast<unsigned>(x) / kTile;
  }
  bool InClip(int x, int y) const;
  // False when a clip is set and the shape within these bounds (inclusive) lies wholly outside it:
  // a paint event of a small part then skips the rest of the scene at once.
  bool MayTouch(long long left, long long top, long long right, long long bottom) const;
  // Paints columns xa..xb of row y, both on the canvas, and records them.
  void Fill(int y, int xa, int xb, oberbeck::Color color);
  // Paints columns xa..xb of row y (inclusive, clipped) and records them as changed.
  void Span(long long y, long long xa, long long xb, oberbeck::Color color);
  // Draws the line from `from` to `to` without its end point; does not move the pen.
  void Line(TPoint from, TPoint to, oberbeck::Color color);
  // The inside of a polygon in the brush colour, with the crossings computed in `Int`.
  template <typename Int>
  void FillPolygon(std::span<const TPoint> points);

  int width_, height_;
  std::vector<Color> pixels_;
  TPoint penPos_{};
  int tilesWide_, tilesHigh_;
  std::vector<std::uint8_t> touched_;
  std::vector<PixelRect> clip_;  // empty: no clip
  PixelRect clipBounds_{};       // the rectangle around clip_
};

}  // namespace oberbeck
