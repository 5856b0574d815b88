#include "platform/window_frame.h"

#include <QBackingStore>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVarLengthArray>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "platform/accessibility.h"
#include "platform/paint_box.h"

namespace {

// A label of plain text as QLabel paints it (no frame, margin, indent, picture or buddy, as every
// label of the bench has), without the cost of rendering a widget outside its paint event.
bool IsPlainLabel(const QWidget* widget) {
  const QMetaObject* type = widget->metaObject();
  if (type != &QLabel::staticMetaObject && type != &TStopwatchLabel::staticMetaObject) return false;
  const auto* label = static_cast<const QLabel*>(widget);
  return label->textFormat() == Qt::PlainText && label->frameWidth() == 0 && label->margin() == 0 &&
         label->indent() <= 0 && label->buddy() == nullptr &&
         label->textInteractionFlags() == Qt::LinksAccessibleByMouse;
}

void PaintPlainLabel(QPainter& painter, const QLabel* label) {
  const QRect rect = label->rect();
  if (label->autoFillBackground())
    painter.fillRect(rect, label->palette().brush(label->backgroundRole()));
  QStyleOption option;
  option.initFrom(label);
  const Qt::LayoutDirection direction =
      label->text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
  const int flags =
      static_cast<int>(QStyle::visualAlignment(direction, label->alignment())) |
      (label->wordWrap() ? Qt::TextWordWrap : 0) |
      (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
  painter.setFont(label->font());
  painter.setPen(option.palette.color(label->foregroundRole()));
  label->style()->drawItemText(&painter, label->contentsRect(), flags, option.palette,
                               label->isEnabled(), label->text(), label->foregroundRole());
}

// Whether the control paints every pixel of `bounds` (window coordinates) itself, so that nothing
// under it shows there.
bool Covers(const QWidget* widget, const QRect& bounds) {
  return widget->autoFillBackground() && qobject_cast<const TPaintBox*>(widget) == nullptr &&
         widget->palette().brush(widget->backgroundRole()).isOpaque() &&
         widget->geometry().contains(bounds);
}

}  // namespace

bool TWindowFrame::Paint(const QRegion& part) {
  if (depth_ == 0 || !window_->isVisible() || !window_->updatesEnabled()) return false;
  QWindow* handle = window_->windowHandle();
  QBackingStore* store = window_->backingStore();
  if (handle == nullptr || !handle->isExposed() || store == nullptr) return false;
  const QRegion region = part & window_->rect();
  if (region.isEmpty()) return true;
  const QRect bounds = region.boundingRect();

  // The controls that reach into the part, bottom to top, from the highest one that covers it all.
  QVarLengthArray<QWidget*, 16> layers;
  bool windowShows = true;
  for (QObject* child : window_->children()) {
    if (!child->isWidgetType()) continue;
    auto* widget = static_cast<QWidget*>(child);
    if (widget->isWindow() || !widget->isVisible() || !widget->geometry().intersects(bounds))
      continue;
    if (Covers(widget, bounds)) {
      layers.clear();
      windowShows = false;
    }
    layers.push_back(widget);
  }

  store->beginPaint(region);
  {
    struct EndPaint {  // also when a control's painting throws
      QBackingStore* store;
      ~EndPaint() { store->endPaint(); }
    } endPaint{store};
    QPainter painter(store->paintDevice());
    painter.setClipRegion(region);
    // The window paints nothing but its background.
    if (windowShows) painter.fillRect(bounds, window_->palette().brush(window_->backgroundRole()));
    for (QWidget* widget : layers) {
      const QRegion inside = (region & widget->geometry()).translated(-widget->pos());
      if (inside.isEmpty()) continue;
      painter.save();
      painter.translate(widget->pos());
      if (auto* box = qobject_cast<TPaintBox*>(widget)) {
        // The drawing area as it was last shown; it converts its canvas itself before it asks.
        box->DrawShown(painter, inside);
      } else if (IsPlainLabel(widget)) {
        PaintPlainLabel(painter, static_cast<QLabel*>(widget));
      } else {
        painter.restore();
        widget->render(&painter, widget->pos() + inside.boundingRect().topLeft(), inside,
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
        continue;
      }
      painter.restore();
    }
  }
  painted_ += region;
  return true;
}

void TWindowFrame::Show() {
  if (painted_.isEmpty()) return;
  const QRegion region = std::exchange(painted_, QRegion());
  QWindow* handle = window_->windowHandle();
  QBackingStore* store = window_->backingStore();
  if (handle != nullptr && store != nullptr) store->flush(region, handle);
}
