/*
 * Lays a second view of the same model over a table's left edge and keeps the two in step.
 * FreezeFirstColumns copies the table's settings once, then connects signals: a resized column or
 * table places the overlay anew, the vertical scroll bars drive each other, and clicks on the
 * overlay act on the table. The table must therefore have its model, font and row height before
 * the call.
 */
#include "results/frozen_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace {

// Places the overlay over the table's first `count` columns, the header included, and follows the
// table's resizing.
class FrozenOverlay : public QObject {
 public:
  // A child of the overlay, which is itself a child of the table, so it is freed with them and
  // needs no other owner.
  FrozenOverlay(QTableView* view, QTableView* frozen, int count)
      : QObject(frozen), view_(view), frozen_(frozen), count_(count) {
    view->installEventFilter(this);
  }

  // A column hidden in the table adds nothing to the overlay's width: 220, 220 and 90 pixels give
  // 530. The widths set here signal from the overlay's header, not the table's, so Place does not
  // call itself.
  void Place() {
    int width = 0;
    for (int column = 0; column < count_; ++column) {
      if (!view_->isColumnHidden(column)) width += view_->columnWidth(column);
      frozen_->setColumnWidth(column, view_->columnWidth(column));
    }
    // The overlay starts past the row header and the frame; its height is the header's plus the
    // viewport's, so the table's horizontal scroll bar stays uncovered.
    const int frame = view_->frameWidth();
    frozen_->setGeometry(view_->verticalHeader()->width() + frame, frame, width,
                         view_->viewport()->height() + view_->horizontalHeader()->height());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == view_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                             event->type() == QEvent::LayoutRequest))
      Place();
    return false;
  }

 private:
  QTableView* view_;
  QTableView* frozen_;
  int count_;
};

}  // namespace

QTableView* FreezeFirstColumns(QTableView* view, int count) {
  auto* frozen = new QTableView(view);
  frozen->setObjectName(view->objectName() + QStringLiteral("Frozen"));
  frozen->setModel(view->model());
  // Must follow setModel, which gives a view a new selection model of its own; the shared one
  // keeps the selected line the same in both.
  frozen->setSelectionModel(view->selectionModel());
  frozen->setSelectionBehavior(view->selectionBehavior());
  frozen->setSelectionMode(view->selectionMode());
  frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
  frozen->setWordWrap(view->wordWrap());
  frozen->setFont(view->font());
  // The table itself has the keyboard and the screen reader; the overlay only shows.
  frozen->setFocusPolicy(Qt::NoFocus);
  frozen->setAccessibleName(view->accessibleName() + QStringLiteral(": закреплённые столбцы"));
  frozen->verticalHeader()->hide();
  frozen->verticalHeader()->setDefaultSectionSize(view->verticalHeader()->defaultSectionSize());
  frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  frozen->horizontalHeader()->setHighlightSections(false);
  frozen->horizontalHeader()->setSortIndicatorShown(true);
  // Both headers get the same fixed height, or the rows under them would be out of line.
  frozen->horizontalHeader()->setFixedHeight(view->horizontalHeader()->sizeHint().height());
  view->horizontalHeader()->setFixedHeight(view->horizontalHeader()->sizeHint().height());
  frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen->setVerticalScrollMode(view->verticalScrollMode());
  frozen->setFrameShape(QFrame::NoFrame);
  for (int column = count; column < view->model()->columnCount(); ++column)
    frozen->setColumnHidden(column, true);
  view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  view->viewport()->stackUnder(frozen);

  auto* overlay = new FrozenOverlay(view, frozen, count);
  QObject::connect(view->horizontalHeader(), &QHeaderView::sectionResized, frozen,
                   [overlay, count](int column) {
                     if (column < count) overlay->Place();
                   });
  // The two connections do not loop: setValue with the value already held emits nothing, so the
  // echo stops.
  QObject::connect(frozen->verticalScrollBar(), &QAbstractSlider::valueChanged,
                   view->verticalScrollBar(), &QAbstractSlider::setValue);
  QObject::connect(view->verticalScrollBar(), &QAbstractSlider::valueChanged,
                   frozen->verticalScrollBar(), &QAbstractSlider::setValue);
  // A click on a frozen header sorts the table as a click on its own header would.
  QObject::connect(
      frozen->horizontalHeader(), &QHeaderView::sectionClicked, view, [view](int column) {
        // A click on the column already sorted ascending turns it descending; a click in every
        // other case sorts ascending.
        const QHeaderView* header = view->horizontalHeader();
        const Qt::SortOrder order = header->sortIndicatorSection() == column &&
                                            header->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        view->sortByColumn(column, order);
      });
  QObject::connect(view->horizontalHeader(), &QHeaderView::sortIndicatorChanged, frozen,
                   [frozen](int column, Qt::SortOrder order) {
                     frozen->horizontalHeader()->setSortIndicator(column, order);
                   });
  // The connection above passes on later changes only, so the present indicator is copied once
  // here.
  frozen->horizontalHeader()->setSortIndicator(view->horizontalHeader()->sortIndicatorSection(),
                                               view->horizontalHeader()->sortIndicatorOrder());
  // Activation (Enter is the table's; a double click may land on the overlay) goes to the table.
  QObject::connect(frozen, &QAbstractItemView::activated, view, &QAbstractItemView::activated);
  overlay->Place();
  frozen->show();
  return frozen;
}
