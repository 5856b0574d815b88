/*
 * Works out which parts of a window need repainting by comparing a canvas with a private copy of
 * its pixels. TakeChanges walks the tile grid, hands each touched tile to Update, and joins the
 * tiles that differ into rectangles; Shown refreshes the copy for an area given by the caller. The
 * size is fixed at construction and the same offsets index both pixel arrays, so later calls need
 * a canvas of the same width and height.
 */
#include "picture/shown_picture.h"

#include <algorithm>
#include <cstring>

namespace oberbeck {

ShownPicture::ShownPicture(const PixelCanvas& canvas)
    : width_(canvas.Width()), height_(canvas.Height()), pixels_(canvas.Pixels()) {}

bool ShownPicture::Update(const PixelCanvas& canvas, int tx, int ty) {
  constexpr int kTile = PixelCanvas::kTile;
  const int left = tx * kTile, top = ty * kTile;
  const int right = std::min(left + kTile, width_), bottom = std::min(top + kTile, height_);
  const std::size_t bytes = static_cast<std::size_t>(right - left) * sizeof(Color);
  const Color* from = canvas.Pixels().data();
  bool differs = false;
  for (int y = top; y < bottom; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * width_ + left;
    // Equal rows are skipped until the first difference; from there on rows are copied without
    // comparing, since the tile already counts as changed.
    if (!differs && std::memcmp(from + at, pixels_.data() + at, bytes) == 0) continue;
    differs = true;
    std::memcpy(pixels_.data() + at, from + at, bytes);
  }
  return differs;
}

std::vector<PixelRect> ShownPicture::TakeChanges(PixelCanvas& canvas) {
  constexpr int kTile = PixelCanvas::kTile;
  std::vector<PixelRect> changes;
  const std::vector<std::uint8_t>& touched = canvas.Touched();
  for (int ty = 0; ty < canvas.TilesHigh(); ++ty) {
    const int top = ty * kTile, bottom = std::min(top + kTile, height_);
    bool open = false;  // the last rectangle of `changes` ends at the previous tile of this row
    for (int tx = 0; tx < canvas.TilesWide(); ++tx) {
      // The flag is tested first, so an untouched tile costs no pixel comparison.
      const bool changed = touched[static_cast<std::size_t>(ty) * canvas.TilesWide() + tx] != 0 &&
                           Update(canvas, tx, ty);
      if (!changed) {
        open = false;
        continue;
      }
      const int right = std::min((tx + 1) * kTile, width_);
      if (open) {
        // Changed tiles 1 and 2 of a row give columns 16..32 first, then 16..48.
        changes.back().right = right;
      } else {
        changes.push_back({tx * kTile, top, right, bottom});
        open = true;
      }
    }
  }
  canvas.ClearTouched();
  return changes;
}

void ShownPicture::Shown(const PixelCanvas& canvas, const PixelRect& rect) {
  const int left = std::max(rect.left, 0), right = std::min(rect.right, width_);
  const int top = std::max(rect.top, 0), bottom = std::min(rect.bottom, height_);
  if (left >= right || top >= bottom) return;
  const Color* from = canvas.Pixels().data();
  for (int y = top; y < bottom; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * width_ + left;
    std::copy(from + at, from + at + (right - left), pixels_.data() + at);
  }
}

}  // namespace oberbeck
