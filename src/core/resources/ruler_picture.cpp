#include "resources/ruler_picture.h"

#include <string>

namespace oberbeck {

namespace {

constexpr int kGlyphHeight = 6;
constexpr int kCellWidth = 5;
constexpr int kNumberLeft = 35;

// The small digits, one 5-pixel cell each: a 4-pixel glyph and a blank column, except the 1,
// whose base stroke fills the whole cell. '#' is a black pixel.
constexpr const char* kDigits[10][kGlyphHeight] = {
    {".##..", "#..#.", "#..#.", "#..#.", "#..#.", ".##.."},  // 0
    {"###..", "..#..", "..#..", "..#..", "..#..", "#####"},  // 1
    {".##..", "#..#.", "...#.", "..#..", ".#...", "####."},  // 2
    {"###..", "...#.", ".##..", "...#.", "...#.", "###.."},  // 3
    {"#..#.", "#..#.", "#..#.", "####.", "...#.", "...#."},  // 4
    {"####.", "#....", "###..", "...#.", "...#.", "###.."},  // 5
    {".##..", "#....", "###..", "#..#.", "#..#.", ".##.."},  // 6
    {"####.", "...#.", "..#..", "..#..", ".#...", ".#..."},  // 7
    {".##..", "#..#.", ".##..", "#..#.", "#..#.", ".##.."},  // 8
    {".##..", "#..#.", "#..#.", ".###.", "...#.", ".##.."},  // 9
};

void DrawNumber(PixelCanvas& c, int n, int top) {
  const std::string text = std::to_string(n);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int left = kNumberLeft + static_cast<int>(i) * kCellWidth;
    const auto& glyph = kDigits[text[i] - '0'];
    for (int y = 0; y < kGlyphHeight; ++y)
      for (int x = 0; x < kCellWidth; ++x)
        if (glyph[y][x] == '#') c.SetPixel(left + x, top + y, clBlack);
  }
}

}  // namespace

PixelCanvas RulerPicture() {
  PixelCanvas c(kRulerWidth, kRulerHeight, clWhite);
  // Frame: two uprights in columns 0 and 48 and the base line in row 506.
  c.FillRect({0, 0, 1, 507}, clBlack);
  c.FillRect({48, 0, 49, 507}, clBlack);
  c.FillRect({0, 506, 49, 507}, clBlack);
  for (int n = 1; n <= 50; ++n) {
    const int tick = 10 * n - 2;
    c.FillRect({1, tick, 32, tick + 1}, clGreen);
    // The number from 3 rows above its tick to 2 below; the topmost one a row higher.
    DrawNumber(c, n, n == 1 ? tick - 4 : tick - 3);
  }
  for (int n = 0; n <= 50; ++n) c.FillRect({1, 10 * n + 3, 16, 10 * n + 4}, clGreen);
  return c;
}

}  // namespace oberbeck
