#include "results/group_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "accessibility/accessibility.h"
#include "errors/error_box.h"
#include "errors/guard.h"
#include "files/output_file.h"
#include "results/frozen_columns.h"
#include "results/group_csv.h"
#include "results/group_model.h"
#include "results/number_text.h"
#include "results/pair_window.h"
#include "results/processing_save.h"
#include "results/results_model.h"
#include "results/results_window.h"
#include "startup/application.h"

namespace {

const QString kTitle = QStringLiteral("Обработка результатов группы");
constexpr int kLongColumn = 360;
constexpr int kFrozenColumn = 220;
constexpr int kDetailsLines = 7;

QLabel* MakeLegend(QWidget* parent, GroupModel::Mark mark, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setAutoFillBackground(true);
  label->setMargin(3);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, GroupMarkText(mark));
  palette.setColor(QPalette::Window, GroupMarkBackground(mark));
  label->setPalette(palette);
  return label;
}

}  // namespace

GroupWindow::GroupWindow(std::vector<oberbeck::results::ReportSummary> group,
                         const QString& subtitle, QWidget* parent)
    : QWidget(parent, Qt::Window) {
  model_ = new GroupModel(this);
  model_->SetGroup(std::move(group));
  Build(subtitle);
}

GroupWindow::~GroupWindow() = default;

void GroupWindow::Build(const QString& subtitle) {
  QLabel* source = SetUpProcessingWindow(this, QStringLiteral("GroupWindow"), kTitle, subtitle);

  sorted_ = new GroupSortModel(this);
  sorted_->setSourceModel(model_);

  auto* tableLabel = new QLabel(QStringLiteral("&Отчёты группы (строка — отчёт):"), this);
  view_ = new QTableView(this);
  view_->setObjectName(QStringLiteral("GroupView"));
  view_->setModel(sorted_);
  view_->setAccessibleName(QStringLiteral("Отчёты группы"));
  viewDescription_ = QStringLiteral(
      "По строке на отчёт: ошибка, отсчёты вне допуска и совпадения рядом с именем файла, затем "
      "поля, число отсчётов, найденные величины и отклонения. Щелчок по заголовку или выбор "
      "«Сортировка» сортирует; Enter открывает обработку отчёта, на совпадениях — оба отчёта "
      "рядом.");
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setTabKeyNavigation(false);
  view_->setWordWrap(false);
  view_->verticalHeader()->hide();
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 10);
  view_->horizontalHeader()->setHighlightSections(false);
  // The lines stay in the order given until a header is clicked.
  view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  view_->setSortingEnabled(true);
  // Each column as wide as its texts and the header's sort arrow, the long texts (names, copies,
  // messages) at most kLongColumn wide: the details under the table hold them whole.
  view_->resizeColumnsToContents();
  for (const int column : {GroupModel::kCopies, GroupModel::kMarks})
    view_->setColumnWidth(column, std::min(view_->columnWidth(column), kLongColumn));
  // The name and the status stay in view when the table scrolls sideways to the numbers: narrower,
  // so that the rest keeps room on a projector's 1024 pixels.
  for (const int column : {GroupModel::kFile, GroupModel::kError})
    view_->setColumnWidth(column, std::min(view_->columnWidth(column), kFrozenColumn));
  frozen_ = FreezeFirstColumns(view_, GroupModel::kFlagged + 1);
  tableLabel->setBuddy(view_);

  // The keyboard's way to sort: a column and the order.
  auto* sortLabel = new QLabel(QStringLiteral("Со&ртировка:"), this);
  sortColumn_ = new QComboBox(this);
  sortColumn_->setObjectName(QStringLiteral("SortColumn"));
  sortColumn_->addItem(QStringLiteral("в порядке, в каком даны отчёты"));
  for (int column = 0; column < model_->columnCount(); ++column)
    sortColumn_->addItem(model_->headerData(column, Qt::Horizontal).toString());
  sortLabel->setBuddy(sortColumn_);
  sortDescending_ = new QCheckBox(QStringLiteral("по у&быванию"), this);
  sortDescending_->setObjectName(QStringLiteral("SortDescending"));
  connect(sortColumn_, &QComboBox::activated, this, Guarded([this] { SortFromChoice(); }));
  connect(sortDescending_, &QCheckBox::toggled, this, Guarded([this] { SortFromChoice(); }));
  connect(view_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
          Guarded([this](int column, Qt::SortOrder order) { SortChanged(column, order); }));

  details_ = new QLabel(this);
  details_->setObjectName(QStringLiteral("Details"));
  details_->setTextFormat(Qt::PlainText);
  details_->setWordWrap(true);
  details_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  details_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  details_->setAccessibleName(QStringLiteral("Подробно о выбранном отчёте"));
  detailsArea_ = new QScrollArea(this);
  detailsArea_->setObjectName(QStringLiteral("DetailsArea"));
  detailsArea_->setWidget(details_);
  detailsArea_->setWidgetResizable(true);
  detailsArea_->setFrameShape(QFrame::NoFrame);
  detailsArea_->setFixedHeight(kDetailsLines * fontMetrics().lineSpacing() + 6);
  // Its text is the Tab stop (it scrolls into view when focused); the frameless area around it
  // would be one more stop that a screen reader has nothing to say about.
  detailsArea_->setFocusPolicy(Qt::NoFocus);

  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          Guarded([this] { ShowCurrent(); }));
  // Enter, or a double click (a single one where the platform's style opens items so): on the
  // shared rows, the two reports side by side; elsewhere, the report's processing.
  connect(view_, &QTableView::activated, this, Guarded([this](const QModelIndex& index) {
            if (index.column() == GroupModel::kCopies &&
                !sorted_->index(index.row(), GroupModel::kCopies).data().toString().isEmpty())
              OpenPair(index.row());
            else
              OpenReport(index.row());
          }));

  auto* legend = new QHBoxLayout;
  legend->addWidget(MakeLegend(this, GroupModel::Mark::Flagged, QStringLiteral("вне допуска")));
  legend->addWidget(MakeLegend(this, GroupModel::Mark::Unchecked,
                               QStringLiteral("не проверено: нет r, m или h")));
  legend->addWidget(
      MakeLegend(this, GroupModel::Mark::CopiesHint, QStringLiteral("совпадение: подсказка")));
  legend->addWidget(
      MakeLegend(this, GroupModel::Mark::CopiesStrong, QStringLiteral("совпадение: сильное")));
  legend->addWidget(
      MakeLegend(this, GroupModel::Mark::Deviation,
                 QStringLiteral("отклонение больше, чем объясняют разброс и округление")));
  legend->addStretch();

  pair_ = new QPushButton(QStringLiteral("&Сравнить рядом…"), this);
  pair_->setObjectName(QStringLiteral("PairButton"));
  pair_->setAutoDefault(false);
  pair_->setAccessibleDescription(
      QStringLiteral("Показывает выбранный отчёт и отчёт, с которым у него совпадают строки, "
                     "рядом, с отмеченными одинаковыми ячейками."));
  connect(pair_, &QPushButton::clicked, this,
          Guarded([this] { OpenPair(view_->currentIndex().row()); }));
  saveTable_ = new QPushButton(QStringLiteral("Сохранить &таблицу…"), this);
  saveTable_->setObjectName(QStringLiteral("SaveTable"));
  saveTable_->setAutoDefault(false);
  saveTable_->setAccessibleDescription(
      QStringLiteral("Сохраняет сводную таблицу группы в файл CSV для электронных таблиц."));
  auto* close = new QPushButton(QStringLiteral("&Закрыть"), this);
  close->setObjectName(QStringLiteral("CloseButton"));
  close->setAutoDefault(false);
  connect(saveTable_, &QPushButton::clicked, this, Guarded([this] { SaveTableClick(); }));
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  // Escape closes a window opened from another one; the program's only window (opened from the
  // command line) stays, since closing it would end the program.
  if (parentWidget() != nullptr) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(source);
  auto* top = new QHBoxLayout;
  top->addWidget(tableLabel);
  top->addStretch();
  top->addWidget(sortLabel);
  top->addWidget(sortColumn_);
  top->addWidget(sortDescending_);
  layout->addLayout(top);
  layout->addWidget(view_, 1);
  layout->addWidget(detailsArea_);
  layout->addLayout(legend);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(pair_);
  buttons->addWidget(saveTable_);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  setTabOrder(view_, sortColumn_);
  setTabOrder(sortColumn_, sortDescending_);
  setTabOrder(sortDescending_, pair_);
  setTabOrder(pair_, saveTable_);
  setTabOrder(saveTable_, close);

  SortChanged(-1, Qt::AscendingOrder);
  if (sorted_->rowCount() > 0) view_->setCurrentIndex(sorted_->index(0, 0));
  ShowCurrent();

  QSize size(1600, 900);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() * 0.92);
  resize(size);
}

void GroupWindow::ShowCurrent() {
  const int index = sorted_->mapToSource(view_->currentIndex()).row();
  details_->setText(model_->Details(index));
  FitDetails();
  // A screen reader says a label's name on focus, not its text: the text goes with it.
  details_->setAccessibleDescription(details_->text());
  pair_->setEnabled(index >= 0 && !model_->Group()[static_cast<std::size_t>(index)].copies.empty());
}

void GroupWindow::FitDetails() {
  // The details whole when the window has the room (up to half its height), at least
  // kDetailsLines lines; beyond, the pane scrolls.
  const int least = kDetailsLines * fontMetrics().lineSpacing() + 6;
  // The pane is as wide as the table above it (its own width lags while the layout settles).
  const int needed = details_->heightForWidth(view_->width()) + 6;
  const int most = std::max(least, height() / 2);
  const int wanted = std::clamp(needed, least, most);
  if (detailsArea_->height() != wanted) detailsArea_->setFixedHeight(wanted);
}

void GroupWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RunGuarded([&] { FitDetails(); });
}

void GroupWindow::SortFromChoice() {
  const int column = sortColumn_->currentIndex() - 1;
  const Qt::SortOrder order =
      sortDescending_->isChecked() ? Qt::DescendingOrder : Qt::AscendingOrder;
  if (column < 0) {
    // The order given: the proxy's own order, with no column sorted.
    view_->horizontalHeader()->setSortIndicator(-1, order);
    sorted_->sort(-1, order);
  } else {
    view_->sortByColumn(column, order);
  }
}

void GroupWindow::SortChanged(int column, Qt::SortOrder order) {
  {
    const QSignalBlocker blockColumn(sortColumn_);
    const QSignalBlocker blockOrder(sortDescending_);
    sortColumn_->setCurrentIndex(column + 1);
    sortDescending_->setChecked(order == Qt::DescendingOrder);
  }
  // A screen reader hears the table's new order with its description.
  const QString sorting =
      column < 0 ? QStringLiteral("Сейчас отчёты в порядке, в каком даны.")
                 : QStringLiteral("Сейчас отсортировано по столбцу «%1», %2.")
                       .arg(model_->headerData(column, Qt::Horizontal).toString(),
                            order == Qt::DescendingOrder ? QStringLiteral("по убыванию")
                                                         : QStringLiteral("по возрастанию"));
  view_->setAccessibleDescription(viewDescription_ + QLatin1Char(' ') + sorting);
  // The choice's value is heard as it takes the focus, and a new order is said when it is made.
  sortColumn_->setAccessibleDescription(sorting);
  if (isVisible()) Announce(this, sorting, kAfterFocusMs);
}

void GroupWindow::OpenReport(int viewRow) {
  const int index = sorted_->mapToSource(sorted_->index(viewRow, 0)).row();
  if (index < 0) return;
  const oberbeck::results::ReportSummary& report = model_->Group()[static_cast<std::size_t>(index)];
  if (!report.error.empty()) {
    ShowErrorBox(this, ApplicationTitle(), QString::fromStdString(report.error));
    return;
  }
  if (QWidget* open = reportWindows_.value(index)) {
    open->showNormal();
    open->raise();
    open->activateWindow();
    return;
  }
  const QString file = QString::fromStdString(report.file);
  auto* window = new ::ResultsWindow([texts = report.texts] { return texts; },
                                     QStringLiteral("Отчёт: %1").arg(file), file, this);
  window->setAttribute(Qt::WA_DeleteOnClose);
  reportWindows_.insert(index, window);
  window->show();
}

void GroupWindow::OpenPair(int viewRow) {
  const int index = sorted_->mapToSource(sorted_->index(viewRow, 0)).row();
  if (index < 0) return;
  const std::vector<std::size_t> partners =
      MatchPartners(model_->Group(), static_cast<std::size_t>(index));
  if (partners.empty()) return;
  if (pairWindow_) pairWindow_->close();
  auto* window =
      new ::PairWindow(model_->Group(), static_cast<std::size_t>(index), partners.front(), this);
  window->setAttribute(Qt::WA_DeleteOnClose);
  pairWindow_ = window;
  window->show();
}

void GroupWindow::SaveTableClick() {
  QStringList sources;
  for (const oberbeck::results::ReportSummary& report : model_->Group()) {
    sources << QString::fromStdString(report.file);
    for (const std::string& name : report.alsoGivenAs) sources << QString::fromStdString(name);
  }
  // The dialog starts where the reports are.
  const QString folder = sources.isEmpty() ? QString() : QFileInfo(sources.front()).absolutePath();
  ::SaveTableClick(this, QStringLiteral("Обработка результатов группы.csv"), folder, sources,
                   [this] { return oberbeck::results::GroupCsv(model_->Group()); });
}
