// The ruler picture: frame, ticks at 10 pixels to the centimetre and the small numbers.

#include "resources/ruler_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace oberbeck {
namespace {

class RulerTest : public ::testing::Test {
 protected:
  const PixelCanvas ruler = RulerPicture();

  // The rows a number occupies: from 3 above its tick to 2 below, the topmost one a row higher.
  static std::pair<int, int> Band(int n) {
    const int tick = 10 * n - 2;
    return n == 1 ? std::pair{tick - 4, tick + 1} : std::pair{tick - 3, tick + 2};
  }
  // The 5 x 6 cell of digit `i` of number n, '#' for black.
  std::vector<std::string> Cell(int n, int i) const {
    std::vector<std::string> rows;
    for (int y = Band(n).first; y <= Band(n).second; ++y) {
      std::string row;
      for (int x = 35 + 5 * i; x < 40 + 5 * i; ++x) row += ruler.Pixel(x, y) == clBlack ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(RulerTest, SizeGroundAndColours) {
  ASSERT_EQ(ruler.Width(), 50);
  ASSERT_EQ(ruler.Height(), 508);
  EXPECT_EQ(ruler.Pixel(0, 507), clWhite);  // the transparent colour is the bottom-left pixel's
  for (Color p : ruler.Pixels()) EXPECT_TRUE(p == clWhite || p == clBlack || p == clGreen) << p;
}

TEST_F(RulerTest, FrameLinesAndWhiteMargins) {
  for (int y = 0; y <= 506; ++y) {
    EXPECT_EQ(ruler.Pixel(0, y), clBlack) << y;
    EXPECT_EQ(ruler.Pixel(48, y), clBlack) << y;
  }
  for (int x = 0; x <= 48; ++x) EXPECT_EQ(ruler.Pixel(x, 506), clBlack) << x;
  for (int y = 0; y < 508; ++y) EXPECT_EQ(ruler.Pixel(49, y), clWhite) << y;
  for (int x = 0; x < 50; ++x) EXPECT_EQ(ruler.Pixel(x, 507), clWhite) << x;
}

TEST_F(RulerTest, LongAndShortTicks) {
  std::set<std::pair<int, int>> want;
  for (int n = 1; n <= 50; ++n)
    for (int x = 1; x <= 31; ++x) want.insert({x, 10 * n - 2});
  for (int n = 0; n <= 50; ++n)
    for (int x = 1; x <= 15; ++x) want.insert({x, 10 * n + 3});
  std::set<std::pair<int, int>> got;
  std::set<int> longRows, shortRows;
  for (int y = 0; y < ruler.Height(); ++y) {
    int run = 0;
    for (int x = 0; x < ruler.Width(); ++x) {
      if (ruler.Pixel(x, y) != clGreen) continue;
      got.insert({x, y});
      ++run;
    }
    if (run == 31) longRows.insert(y);
    if (run == 15) shortRows.insert(y);
  }
  EXPECT_EQ(got, want);
  EXPECT_EQ(longRows.size(), 50u);
  EXPECT_EQ(shortRows.size(), 51u);
  EXPECT_TRUE(longRows.count(98));   // tick 10, level with the load's marker at rest
  EXPECT_TRUE(longRows.count(498));  // tick 50
  EXPECT_TRUE(shortRows.count(3));
  EXPECT_TRUE(shortRows.count(503));
}

// Every black pixel inside the frame belongs to a number, within the rows of its band and the
// columns of its digits, and every band reaches from its first row to its last.
TEST_F(RulerTest, NumbersStayInTheirBandsAndColumns) {
  std::vector<int> owner(508, 0);
  for (int n = 1; n <= 50; ++n)
    for (int y = Band(n).first; y <= Band(n).second; ++y) {
      ASSERT_EQ(owner[y], 0) << "bands " << owner[y] << " and " << n << " overlap";
      owner[y] = n;
    }
  std::vector<int> top(51, 999), bottom(51, -1);
  for (int y = 0; y < 506; ++y) {
    for (int x = 1; x < 48; ++x) {
      if (ruler.Pixel(x, y) != clBlack) continue;
      const int n = owner[y];
      ASSERT_NE(n, 0) << "stray pixel " << x << "," << y;
      const int digits = n < 10 ? 1 : 2;
      ASSERT_GE(x, 35) << n;
      ASSERT_LT(x, 35 + 5 * digits) << n;
      top[n] = std::min(top[n], y);
      bottom[n] = std::max(bottom[n], y);
    }
  }
  for (int n = 1; n <= 50; ++n) {
    EXPECT_EQ(top[n], Band(n).first) << n;
    EXPECT_EQ(bottom[n], Band(n).second) << n;
  }
}

TEST_F(RulerTest, TheDigitOneFillsItsCell) {
  const std::vector<std::string> one{"###..", "..#..", "..#..", "..#..", "..#..", "#####"};
  EXPECT_EQ(Cell(1, 0), one);
  EXPECT_EQ(Band(1), (std::pair{4, 9}));
  EXPECT_EQ(Cell(10, 0), one);
  EXPECT_EQ(Cell(11, 0), one);
  EXPECT_EQ(Cell(11, 1), one);
  EXPECT_EQ(Cell(41, 1), one);
}

// Each digit looks the same wherever it stands, the ten differ, and each glyph other than the 1
// keeps to 4 columns with its cell's last column blank.
TEST_F(RulerTest, DigitsAreConsistentAndDistinct) {
  std::set<std::vector<std::string>> glyphs;
  for (int d = 0; d <= 9; ++d) {
    const std::vector<std::string> glyph = Cell(10 + d, 1);
    glyphs.insert(glyph);
    if (d >= 1) {
      EXPECT_EQ(Cell(d, 0), glyph) << d;
    }
    if (d >= 1 && d <= 4) {
      EXPECT_EQ(Cell(10 * d + 3, 0), glyph) << d;
    }
    if (d != 1) {
      for (const std::string& row : glyph) EXPECT_EQ(row[4], '.') << d;
    }
  }
  EXPECT_EQ(glyphs.size(), 10u);
}

}  // namespace
}  // namespace oberbeck
