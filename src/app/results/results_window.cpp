#include "results/results_window.h"

#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/application.h"
#include "platform/error_box.h"
#include "platform/file_dialog.h"
#include "platform/guard.h"
#include "platform/look.h"
#include "platform/pictures.h"
#include "results/results_charts.h"
#include "results/results_export.h"
#include "results/results_model.h"

namespace {

const QString kTitle = QStringLiteral("Обработка результатов");
const QString kFrictionNote = QStringLiteral(
    "Для момента сил трения Mтр нужна таблица 2: в ней меньше двух строк с отсчётами, поэтому "
    "I в таблице 1 вычислен при Mтр = 0.");

QTableView* MakeTable(QWidget* parent, const char* name, QAbstractItemModel* model,
                      const QString& accessibleName, const QString& description) {
  auto* view = new QTableView(parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setModel(model);
  view->setAccessibleName(accessibleName);
  view->setAccessibleDescription(description);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setSelectionBehavior(QAbstractItemView::SelectItems);
  view->setTabKeyNavigation(false);  // Tab leaves the table; the arrow keys move inside it
  view->setWordWrap(false);
  view->verticalHeader()->hide();
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  view->horizontalHeader()->setHighlightSections(false);
  return view;
}

QChartView* MakeChartView(QWidget* parent, const char* name, TPlot plot) {
  auto* view = new QChartView(MakeResultsChart(plot), parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(300, 240);
  view->setFocusPolicy(Qt::TabFocus);  // a screen reader's user reaches the plot and hears it
  view->setAccessibleName(plot == TPlot::Dynamics ? QStringLiteral("График M(ε), таблица 2")
                                                  : QStringLiteral("График I(r²), таблица 1"));
  return view;
}

QLabel* MakeNote(QWidget* parent, const char* name, const QColor& colour) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text,
                        const QString& description) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  button->setAccessibleDescription(description);
  return button;
}

}  // namespace

TResultsWindow::TResultsWindow(Source source, const QString& subtitle, QWidget* parent)
    : QWidget(parent, Qt::Window), source_(std::move(source)), subtitle_(subtitle) {
  Build();
  Recompute();
}

TResultsWindow::~TResultsWindow() = default;

void TResultsWindow::Build() {
  setObjectName(QStringLiteral("ResultsWindow"));
  setWindowTitle(kTitle);
  setWindowIcon(ApplicationIcon());
  setAccessibleName(kTitle);
  QFont font(BenchFontFamily());
  font.setPixelSize(13);
  setFont(font);

  auto* source = new QLabel(subtitle_, this);
  source->setObjectName(QStringLiteral("SourceLabel"));
  source->setTextFormat(Qt::PlainText);

  rowsModel_ = new TRowsModel(this);
  fitsModel_ = new TFitsModel(this);
  auto* rowsLabel = new QLabel(QStringLiteral("&Обработанные строки таблиц 1 и 2:"), this);
  rowsView_ = MakeTable(this, "RowsView", rowsModel_, QStringLiteral("Обработанные строки"),
                        QStringLiteral("По строке на каждую строку таблиц с отсчётами: средние, "
                                       "погрешности, ускорения, моменты; отсчёты вне допуска "
                                       "отмечены звёздочкой и цветом."));
  rowsLabel->setBuddy(rowsView_);
  flaggedNote_ = MakeNote(this, "FlaggedNote", FlaggedText());
  flaggedNote_->setText(QStringLiteral("* ") + FlaggedExplanation());

  auto* fitsLabel = new QLabel(QStringLiteral("&Прямые по точкам и значения установки:"), this);
  fitsView_ = MakeTable(this, "FitsView", fitsModel_, QStringLiteral("Прямые по точкам"),
                        QStringLiteral("I и Mтр по таблице 2, 4m₀ и I₀ по таблице 1, с "
                                       "погрешностями, рядом значения установки и отклонение."));
  fitsLabel->setBuddy(fitsView_);
  frictionNote_ = MakeNote(this, "FrictionNote", palette().color(QPalette::WindowText));
  frictionNote_->setText(kFrictionNote);

  dynamicsView_ = MakeChartView(this, "DynamicsChart", TPlot::Dynamics);
  steinerView_ = MakeChartView(this, "SteinerChart", TPlot::Steiner);

  saveTable_ = MakeButton(this, "SaveTable", QStringLiteral("Сохранить &таблицу…"),
                          QStringLiteral("Сохраняет обработанные строки и прямые в файл CSV для "
                                         "электронных таблиц."));
  savePlots_ =
      MakeButton(this, "SavePlots", QStringLiteral("Сохранить &графики…"),
                 QStringLiteral("Сохраняет таблицы и оба графика в файл PDF, PNG или SVG."));
  close_ = MakeButton(this, "CloseButton", QStringLiteral("&Закрыть"),
                      QStringLiteral("Закрывает окно обработки; отсчёты в таблицах остаются."));
  connect(saveTable_, &QPushButton::clicked, this, Guarded([this] { SaveTableClick(); }));
  connect(savePlots_, &QPushButton::clicked, this, Guarded([this] { SavePlotsClick(); }));
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(source);
  layout->addWidget(rowsLabel);
  layout->addWidget(rowsView_, 3);
  layout->addWidget(flaggedNote_);
  layout->addWidget(fitsLabel);
  layout->addWidget(fitsView_);
  layout->addWidget(frictionNote_);
  auto* charts = new QHBoxLayout;
  charts->addWidget(dynamicsView_);
  charts->addWidget(steinerView_);
  layout->addLayout(charts, 4);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(saveTable_);
  buttons->addWidget(savePlots_);
  buttons->addWidget(close_);
  layout->addLayout(buttons);

  // The fits' table shows its four lines whole.
  fitsView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int line = fitsView_->fontMetrics().height() + 10;
  fitsView_->verticalHeader()->setDefaultSectionSize(line);
  rowsView_->verticalHeader()->setDefaultSectionSize(line);
  fitsView_->setFixedHeight(fitsView_->horizontalHeader()->sizeHint().height() +
                            TFitsModel::kLines * line + 2 * fitsView_->frameWidth());
  // Room for all ten rows when the screen has it, for four at least.
  const int rowsTop =
      rowsView_->horizontalHeader()->sizeHint().height() + 2 * rowsView_->frameWidth();
  rowsView_->setMinimumHeight(rowsTop + 4 * line);
  rowsView_->setMaximumHeight(rowsTop + 10 * line +
                              rowsView_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);

  setTabOrder(rowsView_, fitsView_);
  setTabOrder(fitsView_, dynamicsView_);
  setTabOrder(dynamicsView_, steinerView_);
  setTabOrder(steinerView_, saveTable_);
  setTabOrder(saveTable_, savePlots_);
  setTabOrder(savePlots_, close_);

  recomputeTimer_ = new QTimer(this);
  recomputeTimer_->setSingleShot(true);
  recomputeTimer_->setInterval(0);
  connect(recomputeTimer_, &QTimer::timeout, this, Guarded([this] { Recompute(); }));

  // As large as the screen allows, up to 1100 x 920; on a screen with the room all ten rows show.
  QSize size(1100, 920);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize room = screen->availableGeometry().size() * 0.92;
    size = size.boundedTo(room);
  }
  if (size.height() >= 900) rowsView_->setMinimumHeight(rowsView_->maximumHeight());
  resize(size);
}

void TResultsWindow::ScheduleRecompute() {
  if (!recomputeTimer_->isActive()) recomputeTimer_->start();
}

void TResultsWindow::Recompute() {
  recomputeTimer_->stop();
  results_ = oberbeck::results::ProcessResults(source_());
  ++recomputeCount_;
  rowsModel_->SetResults(results_);
  fitsModel_->SetResults(results_);
  FillResultsChart(dynamicsView_->chart(), TPlot::Dynamics, results_);
  FillResultsChart(steinerView_->chart(), TPlot::Steiner, results_);
  dynamicsView_->setAccessibleDescription(ResultsChartDescription(TPlot::Dynamics, results_));
  steinerView_->setAccessibleDescription(ResultsChartDescription(TPlot::Steiner, results_));
  bool anyFlagged = false;
  for (const auto& row : results_.rows)
    for (bool f : row.flagged) anyFlagged = anyFlagged || f;
  flaggedNote_->setVisible(anyFlagged);
  frictionNote_->setVisible(!results_.frictionFromTable2);
}

void TResultsWindow::ShowSaveError(const QString& path, const QString& reason) {
  ShowErrorBox(this, ApplicationTitle(),
               QStringLiteral("Файл «%1» не сохранён: %2.")
                   .arg(QFileInfo(path).fileName(),
                        reason.isEmpty() ? QStringLiteral("ошибка записи") : reason));
}

void TResultsWindow::SaveTableClick() {
  TFileRequest request;
  request.save = true;
  request.caption = QStringLiteral("Сохранить таблицу");
  request.filters = {QStringLiteral("Таблица CSV (*.csv)")};
  request.fileName = QStringLiteral("Обработка результатов.csv");
  const TFileChoice choice = ChooseFile(this, request);
  if (choice.path.isEmpty()) return;
  QString path = choice.path;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
  if (recomputeTimer_->isActive()) Recompute();  // the file holds what the grid holds now
  const QString reason = SaveResultsCsv(path, results_);
  if (!reason.isNull()) ShowSaveError(path, reason);
}

void TResultsWindow::SavePlotsClick() {
  TFileRequest request;
  request.save = true;
  request.caption = QStringLiteral("Сохранить графики");
  request.filters = PlotFilters();
  request.fileName = QStringLiteral("Обработка результатов.pdf");
  const TFileChoice choice = ChooseFile(this, request);
  if (choice.path.isEmpty()) return;
  QString path = choice.path;
  const TPlotFormat format = PlotFormatFor(&path, choice.filter);
  if (recomputeTimer_->isActive()) Recompute();
  const QString reason = SaveResultsPage(path, format, results_, subtitle_);
  if (!reason.isNull()) ShowSaveError(path, reason);
}
