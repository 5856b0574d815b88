#pragma once
// What a window shows of a pixel canvas. The window keeps a copy of the pixels it last showed, and
// after drawing shows again only the tiles that were drawn on and now differ from that copy: a
// painting that redraws most of the scene where it already was (the pulleys, the thread, a cross
// that did not turn) then costs the window nothing.

#include <vector>

#include "picture/pixel_canvas.h"

namespace oberbeck {

class ShownPicture {
 public:
  // Takes the canvas as it is now as shown.
  explicit ShownPicture(const PixelCanvas& canvas);

  // The tiles drawn on since the last call (or the last ClearTouched) whose pixels differ from what
  // was shown, as rectangles (neighbouring tiles of a row joined), clipped to the canvas; the copy
  // takes them as shown, and the canvas's touched tiles are cleared.
  std::vector<PixelRect> TakeChanges(PixelCanvas& canvas);

  // Records that `rect` of the canvas is now shown as it is.
  void Shown(const PixelCanvas& canvas, const PixelRect& rect);

 private:
  // Whether tile (tx, ty) differs from the copy; copies it if so.
  bool Update(const PixelCanvas& canvas, int tx, int ty);

  int width_, height_;
  std::vector<Color> pixels_;
};

}  // namespace oberbeck
