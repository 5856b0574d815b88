#include "toolkit/paint_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <cstdint>

#include "errors/guard.h"

namespace {

oberbeck::PixelRect ToPixelRect(const QRect& rect) {
  return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

}  // namespace

TPaintBox::TPaintBox(int width, int height, oberbeck::Color background, QWidget* parent)
    : QWidget(parent),
      canvas_(width, height, background),
      background_(background),
      shown_(canvas_),
      image_(canvas_.Width(), canvas_.Height(), QImage::Format_ARGB32_Premultiplied) {
  image_.fill(Qt::transparent);
  resize(width, height);
}

void TPaintBox::Flush() {
  // Inside a paint event the event shows the canvas when OnPaint returns. A hidden drawing area is
  // painted in full when it is shown.
  if (painting_ || !isVisible()) return;
  QRegion changed;
  for (const oberbeck::PixelRect& r : shown_.TakeChanges(canvas_))
    changed += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
  changed &= rect();
  if (changed.isEmpty()) return;
  flushed_ += changed;
  update(changed);
}

void TPaintBox::paintEvent(QPaintEvent* event) {
  // A part the window system asks for: background, then the scene. (An OnPaint that is already
  // running is not entered again.) The parts that Flush() asked for are on the canvas already.
  const QRegion exposed = event->region() - flushed_;
  flushed_ -= event->region();
  if (!exposed.isEmpty() && !painting_) PaintExposed(exposed);

  QPainter painter(this);
  Blit(painter, event->region());
}

void TPaintBox::PaintExposed(const QRegion& exposed) {
  std::vector<oberbeck::PixelRect> parts;
  for (const QRect& part : exposed) parts.push_back(ToPixelRect(part));
  for (const oberbeck::PixelRect& part : parts) canvas_.FillRect(part, background_);

  // What OnPaint draws takes effect only inside the exposed part, which is shown now; anything
  // drawn before outside it and not yet shown stays for the next Flush().
  canvas_.SetClip(std::move(parts));
  painting_ = true;
  struct Reset {
    TPaintBox& box;
    ~Reset() {
      box.painting_ = false;
      box.canvas_.ClearClip();
    }
  } reset{*this};
  // A modal box must not run inside a paint event: an error while painting is shown after it.
  if (OnPaint) RunGuarded(OnPaint, ErrorShown::Later);
}

void TPaintBox::Blit(QPainter& painter, const QRegion& region) {
  if (!Convert(region)) return;
  const QRegion shown = region & rect();
  // Pixel for pixel; at device pixel ratios above 1 each pixel becomes a sharp block.
  const QRect area = shown.boundingRect();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setClipRegion(shown, Qt::IntersectClip);
  painter.drawImage(area.topLeft(), image_, area);
}

bool TPaintBox::Convert(const QRegion& region) {
  const QRegion shown = region & rect();
  // Only the pixels of the region are converted; the image keeps the rest from earlier paints.
  const oberbeck::Color* canvas = canvas_.Pixels().data();
  uchar* image = image_.bits();
  const qsizetype stride = image_.bytesPerLine();
  const oberbeck::Color background = background_;
  std::uint32_t opaque = 0;  // all ones once a pixel is not in the background colour
  for (const QRect& part : shown) {
    shown_.Shown(canvas_, ToPixelRect(part));
    const int width = part.width();
    for (int y = part.top(); y <= part.bottom(); ++y) {
      const oberbeck::Color* from =
          canvas + static_cast<qsizetype>(y) * canvas_.Width() + part.left();
      auto* to = reinterpret_cast<QRgb*>(image + y * stride) + part.left();
      // Branch-free, so that the compiler can convert several pixels at a time.
      for (int x = 0; x < width; ++x) {
        const std::uint32_t mask = from[x] == background ? 0u : ~0u;
        to[x] = (0xFF000000u | from[x]) & mask;
        opaque |= mask;
      }
    }
  }
  return opaque != 0;
}
