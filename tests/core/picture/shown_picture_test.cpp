// Drawing under a clip (a window's paint event) and what a window shows again after drawing: only
// the tiles whose pixels differ from what it showed.

#include "picture/shown_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "picture/pixel_canvas.h"

namespace oberbeck {
namespace {

constexpr Color kGround = clMoneyGreen;

struct Shape {
  std::string name;
  std::function<void(PixelCanvas&)> draw;
};

std::vector<Shape> Shapes() {
  return {
      {"line", [](PixelCanvas& c) { c.MoveTo(3, 70), c.LineTo(95, 4); }},
      {"steep line", [](PixelCanvas& c) { c.MoveTo(50, -10), c.LineTo(41, 90); }},
      {"rectangle", [](PixelCanvas& c) { c.Rectangle(10, 12, 80, 60); }},
      {"ellipse", [](PixelCanvas& c) { c.Ellipse(5, 5, 75, 68); }},
      {"polygon",
       [](PixelCanvas& c) {
         const std::vector<TPoint> q{{12, 3}, {90, 30}, {40, 75}, {2, 40}};
         c.Polygon(q);
       }},
      {"fill",
       [](PixelCanvas& c) {
         c.FillRect({-3, 20, 120, 33}, clRed);
       }},
      {"pixels",
       [](PixelCanvas& c) {
         for (int i = 0; i < 80; ++i) c.SetPixel(i, (i * 7) % 80, clRed);
       }},
  };
}

PixelCanvas Fresh() {
  PixelCanvas c(100, 80, kGround);
  c.Pen.Color = clBlue;
  c.Brush.Color = clBlack;
  return c;
}

bool Inside(const std::vector<PixelRect>& rects, int x, int y) {
  for (const PixelRect& r : rects)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

// Every shape drawn under a clip changes exactly the pixels it changes without one that lie inside
// the clip, for clips of one rectangle, of several apart, and of one the shape misses.
TEST(Clip, DrawingTakesEffectOnlyInsideTheClip) {
  const std::vector<std::vector<PixelRect>> clips = {
      {{20, 10, 60, 50}},
      {{0, 0, 16, 16}, {40, 30, 41, 31}, {70, 60, 100, 80}},
      {{96, 76, 200, 200}},
      {{-10, 35, 110, 40}},
  };
  for (const Shape& shape : Shapes()) {
    PixelCanvas free = Fresh();
    shape.draw(free);
    for (const std::vector<PixelRect>& clip : clips) {
      SCOPED_TRACE(shape.name + ", clip starting at x " + std::to_string(clip.front().left));
      PixelCanvas clipped = Fresh();
      clipped.SetClip(clip);
      shape.draw(clipped);
      int differences = 0;
      for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
          const Color expected = Inside(clip, x, y) ? free.Pixel(x, y) : kGround;
          differences += clipped.Pixel(x, y) != expected;
        }
      EXPECT_EQ(differences, 0);
      // The clip ends: drawing reaches the whole canvas again.
      clipped.ClearClip();
      shape.draw(clipped);
      EXPECT_EQ(clipped.Pixels(), free.Pixels());
    }
  }
}

TEST(Clip, AnEmptyClipLetsNothingThrough) {
  PixelCanvas c = Fresh();
  c.SetClip({});
  c.FillRect({0, 0, 100, 80}, clRed);
  c.SetClip({{5, 5, 5, 50}});
  c.Rectangle(0, 0, 100, 80);
  EXPECT_EQ(c.Pixels(), Fresh().Pixels());
}

TEST(ShownPicture, RedrawingWhatIsShownChangesNothing) {
  PixelCanvas c(369, 537, kGround);
  c.Pen.Color = clBlue;
  c.Brush.Color = clBlack;
  c.Ellipse(155, 225, 203, 273);
  c.Rectangle(205, 90, 255, 106);
  ShownPicture shown(c);
  c.ClearTouched();
  c.Ellipse(155, 225, 203, 273);
  c.Rectangle(205, 90, 255, 106);
  EXPECT_TRUE(shown.TakeChanges(c).empty());
}

TEST(ShownPicture, ReportsTheChangedTilesJoinedAlongARowOnce) {
  PixelCanvas c(369, 537, kGround);
  ShownPicture shown(c);
  c.SetPixel(17, 3, clRed);                   // tile (1, 0)
  c.FillRect({30, 40, 70, 41}, clRed);        // tiles (1..4, 2)
  c.SetPixel(368, 536, clRed);                // the last tile, 1 x 9 pixels on the canvas
  c.FillRect({100, 100, 200, 200}, kGround);  // drawn on, but nothing changes
  const std::vector<PixelRect> expected = {{16, 0, 32, 16}, {16, 32, 80, 48}, {368, 528, 369, 537}};
  EXPECT_EQ(shown.TakeChanges(c), expected);
  EXPECT_TRUE(shown.TakeChanges(c).empty());

  // Back as it was shown before: that is a change too.
  c.SetPixel(17, 3, kGround);
  EXPECT_EQ(shown.TakeChanges(c), (std::vector<PixelRect>{{16, 0, 32, 16}}));
}

TEST(ShownPicture, WhatAPaintShowedIsNotShownAgain) {
  PixelCanvas c(100, 80, kGround);
  ShownPicture shown(c);
  c.FillRect({0, 0, 40, 8}, clRed);
  shown.Shown(c, {0, 0, 20, 8});  // a paint event showed the left half
  EXPECT_EQ(shown.TakeChanges(c), (std::vector<PixelRect>{{16, 0, 48, 16}}));
}

}  // namespace
}  // namespace oberbeck
