#include "platform/window_frame.h"

#include <QBackingStore>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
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
  label->style()->drawItemText(&painter, label->contentsRect(), flags, option.palette,
                               label->isEnabled(), label->text(), label->foregroundRole());
}

}  // namespace

bool TWindowFrame::Paint(const QRegion& part) {
  if (depth_ == 0 || !OnScreen()) return false;
  painted_ += part & window_->rect();
  return true;
}

bool TWindowFrame::OnScreen() const {
  const QWindow* handle = window_->windowHandle();
  return window_->isVisible() && window_->updatesEnabled() && handle != nullptr &&
         handle->isExposed() && window_->backingStore() != nullptr;
}

void TWindowFrame::Show() {
  if (painted_.isEmpty()) return;
  // Should the window have left the screen meanwhile, its controls are repainted when it is back.
  if (!OnScreen()) {
    Abandon();
    return;
  }
  // Taken only once shown: should a control's painting throw, the scope leaves it to the repaint.
  const QRegion& region = painted_;
  QBackingStore* store = window_->backingStore();
  store->beginPaint(region);
  {
    struct EndPaint {  // also when a control's painting throws
      QBackingStore* store;
      ~EndPaint() { store->endPaint(); }
    } endPaint{store};
    QPainter painter(store->paintDevice());
    painter.setClipRegion(region);
    // The window paints nothing but its background; its controls follow from the bottom up, as
    // the repaint stacks them.
    painter.fillRect(region.boundingRect(), window_->palette().brush(window_->backgroundRole()));
    for (QObject* child : window_->children()) {
      if (!child->isWidgetType()) continue;
      auto* widget = static_cast<QWidget*>(child);
      if (widget->isWindow() || !widget->isVisible() || !region.intersects(widget->geometry()))
        continue;
      const QRegion inside = (region & widget->geometry()).translated(-widget->pos());
      if (inside.isEmpty()) continue;
      if (!IsPlainLabel(widget) && qobject_cast<TPaintBox*>(widget) == nullptr) {
        widget->render(&painter, widget->pos() + inside.boundingRect().topLeft(), inside,
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
        continue;
      }
      painter.save();
      painter.translate(widget->pos());
      if (auto* box = qobject_cast<TPaintBox*>(widget))
        box->DrawShown(painter, inside);  // as last shown: it converts its canvas before it asks
      else
        PaintPlainLabel(painter, static_cast<QLabel*>(widget));
      painter.restore();
    }
  }
  store->flush(region, window_->windowHandle());
  painted_ = QRegion();
}

void TWindowFrame::Abandon() {
  if (painted_.isEmpty()) return;
  const QRegion region = std::exchange(painted_, QRegion());
  // Each control is asked for its own part: an update of the window alone does not repaint a
  // control that paints its whole background while another control lies over it.
  window_->update(region);
  for (QObject* child : window_->children()) {
    if (!child->isWidgetType()) continue;
    auto* widget = static_cast<QWidget*>(child);
    if (!widget->isWindow())
      widget->update((region & widget->geometry()).translated(-widget->pos()));
  }
}
