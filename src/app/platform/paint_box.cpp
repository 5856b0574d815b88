#include "platform/paint_box.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <exception>

namespace {

QRect ToQRect(const oberbeck::PixelRect& rect) {
  if (rect.Empty()) return {};
  return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

}  // namespace

TPaintBox::TPaintBox(int width, int height, oberbeck::Color background, QWidget* parent)
    : QWidget(parent), canvas_(width, height, background), background_(background) {
  resize(width, height);
}

void TPaintBox::Flush() {
  // Inside a paint event the event shows the canvas when OnPaint returns.
  if (painting_) return;
  const QRect changed = (ToQRect(canvas_.TakeDirty()) | unshown_) & rect();
  unshown_ = QRect();
  // A hidden drawing area is painted in full when it is shown.
  if (changed.isEmpty() || !isVisible()) return;

  flushing_ = true;
  flushRect_ = changed;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{flushing_};
  repaint(changed);
}

void TPaintBox::paintEvent(QPaintEvent* event) {
  QRegion exposed = event->region();
  if (flushing_) exposed -= flushRect_;
  // A part the window system asks for: background, then the scene. (An OnPaint that is already
  // running is not entered again.)
  if (!exposed.isEmpty() && !painting_) PaintExposed(exposed);

  QPainter painter(this);
  Blit(painter, event->region());
}

void TPaintBox::PaintExposed(const QRegion& exposed) {
  const QRect pending = ToQRect(canvas_.TakeDirty());
  if (!pending.isEmpty()) unshown_ |= pending;
  const std::vector<oberbeck::Color> before = canvas_.Pixels();

  for (const QRect& part : exposed)
    canvas_.FillRect({part.left(), part.top(), part.right() + 1, part.bottom() + 1}, background_);

  painting_ = true;
  try {
    if (OnPaint) OnPaint();
  } catch (...) {
    painting_ = false;
    ClipTo(exposed, before);
    throw;
  }
  painting_ = false;
  ClipTo(exposed, before);
}

void TPaintBox::ClipTo(const QRegion& exposed, const std::vector<oberbeck::Color>& before) {
  const QRect touched = ToQRect(canvas_.TakeDirty()) & rect();
  if (touched.isEmpty()) return;
  const int width = canvas_.Width();
  for (int y = touched.top(); y <= touched.bottom(); ++y) {
    for (int x = touched.left(); x <= touched.right(); ++x) {
      const oberbeck::Color old = before[static_cast<std::size_t>(y) * width + x];
      if (canvas_.Pixel(x, y) != old && !exposed.contains(QPoint(x, y)))
        canvas_.SetPixel(x, y, old);
    }
  }
  // What is left differs from the screen only inside the exposed part, which is shown now.
  canvas_.TakeDirty();
}

void TPaintBox::Blit(QPainter& painter, const QRegion& region) const {
  const QRect area = region.boundingRect() & rect();
  if (area.isEmpty()) return;
  QImage image(area.size(), QImage::Format_ARGB32);
  for (int row = 0; row < area.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
    for (int column = 0; column < area.width(); ++column) {
      const oberbeck::Color color = canvas_.Pixel(area.left() + column, area.top() + row);
      line[column] = color == background_ ? 0u : (0xFF000000u | color);
    }
  }
  // Pixel for pixel; at device pixel ratios above 1 each pixel becomes a sharp block.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setClipRegion(region);
  painter.drawImage(area.topLeft(), image);
}
