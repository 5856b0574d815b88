#include "results/group_window.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "files/output_file.h"
#include "platform/application.h"
#include "platform/error_box.h"
#include "platform/file_dialog.h"
#include "platform/guard.h"
#include "results/group_csv.h"
#include "results/group_model.h"
#include "results/results_model.h"
#include "results/results_window.h"

namespace {

const QString kTitle = QStringLiteral("Обработка результатов группы");
constexpr int kLongColumn = 360;

QLabel* MakeLegend(QWidget* parent, const QColor& ground, int column, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setAutoFillBackground(true);
  label->setMargin(3);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, GroupMarkText(column));
  palette.setColor(QPalette::Window, ground);
  label->setPalette(palette);
  return label;
}

}  // namespace

TGroupWindow::TGroupWindow(std::vector<oberbeck::results::ReportSummary> group,
                           const QString& subtitle, QWidget* parent)
    : QWidget(parent, Qt::Window) {
  model_ = new TGroupModel(this);
  model_->SetGroup(std::move(group));
  Build(subtitle);
}

TGroupWindow::~TGroupWindow() = default;

void TGroupWindow::Build(const QString& subtitle) {
  QLabel* source = SetUpProcessingWindow(this, QStringLiteral("GroupWindow"), kTitle, subtitle);

  sorted_ = new TGroupSortModel(this);
  sorted_->setSourceModel(model_);

  auto* tableLabel = new QLabel(QStringLiteral("&Отчёты группы (строка — отчёт):"), this);
  view_ = new QTableView(this);
  view_->setObjectName(QStringLiteral("GroupView"));
  view_->setModel(sorted_);
  view_->setAccessibleName(QStringLiteral("Отчёты группы"));
  view_->setAccessibleDescription(
      QStringLiteral("По строке на отчёт: поля, число отсчётов, найденные величины и отклонения, "
                     "совпадения с другими отчётами. Щелчок по заголовку сортирует; Enter "
                     "открывает обработку отчёта."));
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
  // messages) at most kLongColumn wide: their tooltips hold them whole.
  view_->resizeColumnsToContents();
  for (const int column : {TGroupModel::kFile, TGroupModel::kCopies, TGroupModel::kError})
    view_->setColumnWidth(column, std::min(view_->columnWidth(column), kLongColumn));
  tableLabel->setBuddy(view_);
  if (sorted_->rowCount() > 0) view_->setCurrentIndex(sorted_->index(0, 0));

  // Enter, or a double click (a single one where the platform's style opens items so).
  connect(view_, &QTableView::activated, this,
          [this](const QModelIndex& index) { RunGuarded([&] { OpenReport(index.row()); }); });

  auto* legend = new QHBoxLayout;
  legend->addWidget(MakeLegend(this, FlaggedBackground(), TGroupModel::kFlagged,
                               QStringLiteral("есть отсчёты вне допуска")));
  legend->addWidget(MakeLegend(this, GroupCopiesBackground(), TGroupModel::kCopies,
                               QStringLiteral("строки совпадают с другим отчётом")));
  legend->addWidget(new QLabel(
      QStringLiteral("Подсказка над ячейкой объясняет отметку; Enter или двойной щелчок — "
                     "обработка отчёта."),
      this));
  legend->addStretch();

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
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(source);
  layout->addWidget(tableLabel);
  layout->addWidget(view_, 1);
  layout->addLayout(legend);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(saveTable_);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  QSize size(1600, 640);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() * 0.92);
  resize(size);
}

void TGroupWindow::OpenReport(int viewRow) {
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
  auto* window = new TResultsWindow(
      [texts = report.texts] { return texts; },
      QStringLiteral("Отчёт: %1").arg(QString::fromStdString(report.file)), this);
  window->setAttribute(Qt::WA_DeleteOnClose);
  reportWindows_.insert(index, window);
  window->show();
}

void TGroupWindow::SaveTableClick() {
  TFileRequest request;
  request.save = true;
  request.caption = QStringLiteral("Сохранить таблицу");
  request.filters = {QStringLiteral("Таблица CSV (*.csv)")};
  request.fileName = QStringLiteral("Обработка результатов группы.csv");
  const TFileChoice choice = ChooseFile(this, request);
  if (choice.path.isEmpty()) return;
  QString path = choice.path;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
  std::vector<std::string> inputs;
  for (const oberbeck::results::ReportSummary& report : model_->Group())
    inputs.push_back(report.file);
  const std::string reason = oberbeck::results::SaveOutputFile(
      QFile::encodeName(path).toStdString(), oberbeck::results::GroupCsv(model_->Group()), inputs);
  if (!reason.empty()) {
    ShowErrorBox(this, ApplicationTitle(),
                 QString::fromStdString(oberbeck::results::NotSavedMessage(
                     QFileInfo(path).fileName().toStdString(), reason)));
  }
}
