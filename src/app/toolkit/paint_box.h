#pragma once
// TPaintBox: the drawing area. It owns a pixel canvas of its size and shows it pixel for pixel
// (scaled crisply, never blurred, at device pixel ratios above 1).
//   - A paint event from the window system: the exposed part of the canvas is first filled with the
//     background colour, then OnPaint draws the scene, then the canvas is shown.
//   - Drawing outside a paint event: Flush() asks Qt to repaint the tiles whose pixels differ from
//     what is on the screen (update() of their rectangles); that paint event shows them without
//     clearing anything and without calling OnPaint. A run tick that redraws the scene where it
//     was costs nothing.
// As on a window's own canvas, what OnPaint draws during a paint event takes effect only inside the
// part being painted. Pixels in the background colour are not drawn: the window, and whatever lies
// under the drawing area, shows through them.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <vector>

#include "picture/pixel_canvas.h"
#include "picture/shown_picture.h"

class QPainter;

class TPaintBox : public QWidget {
  Q_OBJECT

 public:
  TPaintBox(int width, int height, oberbeck::Color background, QWidget* parent = nullptr);

  oberbeck::PixelCanvas& Canvas() { return canvas_; }

  // The paint handler (PaintBox1Paint). An exception it throws ends the painting, and the error box
  // shows once the paint event is over.
  std::function<void()> OnPaint;

  // Asks for a repaint of what was drawn on the canvas since the last showing.
  void Flush();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintExposed(const QRegion& exposed);
  // Shows `region` of the canvas as it is now, the background colour left out.
  void Blit(QPainter& painter, const QRegion& region);
  // Converts `region` of the canvas into the image and records it as shown; false when all of it
  // is in the background colour.
  bool Convert(const QRegion& region);

  oberbeck::PixelCanvas canvas_;
  oberbeck::Color background_;
  oberbeck::ShownPicture shown_;  // the canvas as last shown
  QImage image_;     // the canvas as shown, the background colour transparent; kept between paints
  QRegion flushed_;  // asked for by Flush() and not yet painted: only shown, not drawn again
  bool painting_ = false;  // inside OnPaint during a paint event
};
