// The application icon: the 16-colour sketch of the apparatus and its whole-factor enlargements.

#include "resources/app_icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace oberbeck {
namespace {

// The standard VGA palette.
const std::set<Color> kVga16{
    Rgb(0, 0, 0),       Rgb(128, 0, 0),   Rgb(0, 128, 0),   Rgb(128, 128, 0),
    Rgb(0, 0, 128),     Rgb(128, 0, 128), Rgb(0, 128, 128), Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(255, 0, 0),   Rgb(0, 255, 0),   Rgb(255, 255, 0),
    Rgb(0, 0, 255),     Rgb(255, 0, 255), Rgb(0, 255, 255), Rgb(255, 255, 255)};

class IconTest : public ::testing::Test {
 protected:
  const PixelCanvas icon = AppIcon();
};

TEST_F(IconTest, SizeAndPalette) {
  ASSERT_EQ(icon.Width(), 32);
  ASSERT_EQ(icon.Height(), 32);
  std::set<Color> used(icon.Pixels().begin(), icon.Pixels().end());
  for (Color c : used) EXPECT_TRUE(kVga16.count(c)) << std::hex << c;
  EXPECT_LE(used.size(), 16u);
  EXPECT_EQ(icon.Pixel(0, 0), clBlack);  // black ground
  EXPECT_EQ(icon.Pixel(15, 5), clBlack);
}

TEST_F(IconTest, GroundLineAlongTheBottomEdge) {
  for (int x = 0; x < 32; ++x) EXPECT_EQ(icon.Pixel(x, 31), clBlue) << x;
}

// The half disc stands on the ground line at the left: its widest row on the ground, narrowing
// upward, blue, with the upright rising from its top to the grey block.
TEST_F(IconTest, HalfDiscUprightAndBlock) {
  int prevWidth = 33;
  for (int y = 30; y >= 22; --y) {
    int width = 0;
    for (int x = 0; x < 21; ++x) width += icon.Pixel(x, y) != clBlack;
    EXPECT_LE(width, prevWidth) << y;
    prevWidth = width;
  }
  int groundRow = 0;
  for (int x = 0; x < 21; ++x) groundRow += icon.Pixel(x, 30) == clBlue;
  EXPECT_GE(groundRow, 15);
  EXPECT_EQ(icon.Pixel(10, 26), clBlue);
  EXPECT_EQ(icon.Pixel(22, 28), clBlack);  // the disc is on the left
  for (int y = 12; y <= 21; ++y)
    EXPECT_TRUE(icon.Pixel(10, y) == clBlue || icon.Pixel(10, y) == clSilver) << y;
  EXPECT_EQ(icon.Pixel(9, 14), clBlack);  // thin
  EXPECT_EQ(icon.Pixel(11, 14), clBlack);
  EXPECT_EQ(icon.Pixel(10, 10), clGray);
}

TEST_F(IconTest, PulleyLoadAndBlockOnTheRight) {
  for (auto [x, y] : {std::pair{23, 5}, {29, 5}, {26, 2}, {26, 8}})
    EXPECT_EQ(icon.Pixel(x, y), clBlue) << x << "," << y;
  EXPECT_EQ(icon.Pixel(31, 21), clGray);  // the load at the right edge
  EXPECT_EQ(icon.Pixel(31, 26), clBlack);
  EXPECT_EQ(icon.Pixel(29, 30), clGray);  // the block on the ground line below it
}

// The thread is one 8-connected silver path from the half disc's left foot over the pulley to the
// top of the load.
TEST_F(IconTest, ThreadRunsFromTheFootOverThePulleyToTheLoad) {
  std::set<std::pair<int, int>> silver;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (icon.Pixel(x, y) == clSilver) silver.insert({x, y});
  ASSERT_TRUE(silver.count({1, 30}));
  std::set<std::pair<int, int>> reached{{1, 30}};
  std::vector<std::pair<int, int>> todo{{1, 30}};
  while (!todo.empty()) {
    const auto [x, y] = todo.back();
    todo.pop_back();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (silver.count({x + dx, y + dy}) && reached.insert({x + dx, y + dy}).second)
          todo.push_back({x + dx, y + dy});
  }
  EXPECT_EQ(reached, silver);
  int topRow = 32, loadEnd = -1;
  for (const auto& [x, y] : silver) {
    topRow = std::min(topRow, y);
    if (x >= 28) loadEnd = std::max(loadEnd, y);
  }
  EXPECT_LT(topRow, 2);  // over the pulley, whose top is row 2
  EXPECT_EQ(icon.Pixel(30, loadEnd + 1), clGray);
}

class IconScaleTest : public ::testing::TestWithParam<int> {};

TEST_P(IconScaleTest, EachPixelBecomesAWholeBlock) {
  const int scale = GetParam();
  const PixelCanvas base = AppIcon(1);
  const PixelCanvas big = AppIcon(scale);
  ASSERT_EQ(big.Width(), 32 * scale);
  ASSERT_EQ(big.Height(), 32 * scale);
  for (int y = 0; y < big.Height(); ++y)
    for (int x = 0; x < big.Width(); ++x)
      ASSERT_EQ(big.Pixel(x, y), base.Pixel(x / scale, y / scale)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Factors, IconScaleTest, ::testing::Values(1, 2, 3, 4, 8));

TEST(IconScale, FactorsBelowOneGiveTheIconItself) {
  EXPECT_EQ(AppIcon(0).Pixels(), AppIcon().Pixels());
  EXPECT_EQ(AppIcon(-3).Pixels(), AppIcon().Pixels());
}

}  // namespace
}  // namespace oberbeck
