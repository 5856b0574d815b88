#include "results/results_window.h"

#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QGridLayout>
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

#include "errors/error_box.h"
#include "errors/guard.h"
#include "file_dialog/file_dialog.h"
#include "files/output_file.h"
#include "results/processing_save.h"
#include "results/results_charts.h"
#include "results/results_export.h"
#include "results/results_model.h"
#include "startup/application.h"
#include "tables/grid_shape.h"
#include "toolkit/look.h"
#include "toolkit/pictures.h"

namespace {

const QString kTitle = QStringLiteral("Обработка результатов");
constexpr QSize kChartMinimum(300, 240);
// Below this width the fits' table goes above the plots (when the screen is at least
// kStackedHeight high): beside them it needs about 1 080 pixels.
constexpr int kSideBySideWidth = 1200;
constexpr int kStackedHeight = 700;

// A plot that shows when it has the keyboard focus: a frame in the highlight colour around it.
class FocusChartView : public QChartView {
 public:
  using QChartView::QChartView;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QChartView::focusInEvent(event);
    unfocused_ = chart()->backgroundPen();
    chart()->setBackgroundPen(QPen(palette().color(QPalette::Highlight), 3));
  }
  void focusOutEvent(QFocusEvent* event) override {
    QChartView::focusOutEvent(event);
    chart()->setBackgroundPen(unfocused_);
  }

 private:
  QPen unfocused_;
};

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

QChartView* MakeChartView(QWidget* parent, const char* name, Plot plot) {
  auto* view = new FocusChartView(MakeResultsChart(plot), parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(kChartMinimum);
  view->chart()->legend()->hide();     // one legend under both plots
  view->setFocusPolicy(Qt::TabFocus);  // a screen reader's user reaches the plot and hears it
  view->setAccessibleName(plot == Plot::Dynamics ? QStringLiteral("График M(ε), таблица 2")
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

ResultsWindow::ResultsWindow(Source source, const QString& subtitle, const QString& sourceFile,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), source_(std::move(source)), subtitle_(subtitle) {
  if (!sourceFile.isEmpty()) sources_ << sourceFile;
  Build();
  // A report's window is told from the others by its file's name.
  if (!sourceFile.isEmpty())
    setWindowTitle(QStringLiteral("%1 — %2").arg(QFileInfo(sourceFile).fileName(), kTitle));
  Recompute();
}

ResultsWindow::~ResultsWindow() = default;

QLabel* SetUpProcessingWindow(QWidget* window, const QString& name, const QString& title,
                              const QString& subtitle) {
  window->setObjectName(name);
  window->setWindowTitle(title);
  window->setWindowIcon(ApplicationIcon());
  window->setAccessibleName(title);
  QFont font(BenchFontFamily());
  font.setPixelSize(13);
  window->setFont(font);
  auto* source = new QLabel(subtitle, window);
  source->setObjectName(QStringLiteral("SourceLabel"));
  source->setTextFormat(Qt::PlainText);
  return source;
}

void ResultsWindow::Build() {
  QLabel* source = SetUpProcessingWindow(this, QStringLiteral("ResultsWindow"), kTitle, subtitle_);

  rowsModel_ = new ::RowsModel(this);
  fitsModel_ = new ::FitsModel(this);
  auto* rowsLabel = new QLabel(QStringLiteral("&Обработанные строки таблиц 1 и 2:"), this);
  rowsView_ = MakeTable(this, "RowsView", rowsModel_, QStringLiteral("Обработанные строки"),
                        QStringLiteral("По строке на каждую строку таблиц с отсчётами: средние, "
                                       "погрешности, ускорения, моменты; отсчёты вне допуска "
                                       "отмечены звёздочкой и цветом."));
  rowsLabel->setBuddy(rowsView_);
  flaggedNote_ = MakeNote(this, "FlaggedNote", FlaggedText());

  auto* fitsLabel = new QLabel(QStringLiteral("&Прямые по точкам и значения установки:"), this);
  fitsView_ = MakeTable(this, "FitsView", fitsModel_, QStringLiteral("Прямые по точкам"),
                        QStringLiteral("I и Mтр по таблице 2, 4m₀ и I₀ по таблице 1, с "
                                       "погрешностями, рядом значения установки и отклонение."));
  fitsLabel->setBuddy(fitsView_);
  notes_ = MakeNote(this, "ResultsNotes", palette().color(QPalette::WindowText));

  dynamicsView_ = MakeChartView(this, "DynamicsChart", Plot::Dynamics);
  steinerView_ = MakeChartView(this, "SteinerChart", Plot::Steiner);
  legend_ = MakeResultsLegend(this);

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

  // As large as the screen's available area allows (with room for the window's frame), up to
  // 1280 x 860.
  room_ = QSize(1280, 860);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    room_ = room_.boundedTo(screen->availableGeometry().size() - QSize(16, 48));

  // The rows' table across the whole width, the notes under it; below, the fits' table with the
  // buttons beside the two plots, which so keep a good height on a low screen (1280 x 720). A
  // screen too narrow for the three side by side but tall enough (a projector's 1024 x 768) has
  // the fits' table with the buttons above the plots, which then take the whole width.
  const bool stacked = room_.width() < kSideBySideWidth && room_.height() >= kStackedHeight;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(source);
  layout->addWidget(rowsLabel);
  layout->addWidget(rowsView_);
  layout->addWidget(flaggedNote_);
  layout->addWidget(notes_);
  auto* fits = new QVBoxLayout;
  fits->addWidget(fitsLabel);
  fits->addWidget(fitsView_);
  auto* buttons = new QBoxLayout(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  buttons->addWidget(saveTable_);
  buttons->addWidget(savePlots_);
  buttons->addStretch();
  buttons->addWidget(close_);
  auto* plots = new QGridLayout;
  plots->addWidget(dynamicsView_, 0, 0);
  plots->addWidget(steinerView_, 0, 1);
  plots->addWidget(legend_, 1, 0, 1, 2);
  plots->setRowStretch(0, 1);
  if (stacked) {
    auto* upper = new QHBoxLayout;
    upper->addLayout(fits);
    upper->addStretch();
    upper->addLayout(buttons);
    layout->addLayout(upper);
    layout->addLayout(plots, 1);
  } else {
    fits->addStretch();
    fits->addLayout(buttons);
    auto* lower = new QHBoxLayout;
    lower->addLayout(fits);
    lower->addLayout(plots, 1);
    layout->addLayout(lower, 1);
  }

  // The tables show their lines whole: the fits' four, the rows' ten (with room for a scroll bar
  // across), or at least four on a screen without the room.
  fitsView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fitsView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int line = fitsView_->fontMetrics().height() + 8;
  fitsView_->verticalHeader()->setDefaultSectionSize(line);
  rowsView_->verticalHeader()->setDefaultSectionSize(line);
  fitsView_->setFixedHeight(fitsView_->horizontalHeader()->sizeHint().height() +
                            FitsModel::kLines * line + 2 * fitsView_->frameWidth());
  const int rowsTop =
      rowsView_->horizontalHeader()->sizeHint().height() + 2 * rowsView_->frameWidth();
  const int scrollBar = rowsView_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  allRowsHeight_ = rowsTop + oberbeck::kRows * line + scrollBar;
  // Four rows whole even under a scroll bar across (a narrow window's table scrolls sideways).
  fewRowsHeight_ = rowsTop + 4 * line + scrollBar;
  rowsView_->setMinimumHeight(fewRowsHeight_);
  rowsView_->setMaximumHeight(allRowsHeight_);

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

  FitRowsToRoom();
  resize(room_.expandedTo(minimumSizeHint()));
}

void ResultsWindow::ScheduleRecompute() {
  if (!recomputeTimer_->isActive()) recomputeTimer_->start();
}

void ResultsWindow::Recompute() {
  recomputeTimer_->stop();
  results_ = oberbeck::results::ProcessResults(source_());
  ++recomputeCount_;
  rowsModel_->SetResults(results_);
  fitsModel_->SetResults(results_);
  // The fits' table whole, its columns as wide as their texts.
  fitsView_->resizeColumnsToContents();
  fitsView_->setMinimumWidth(fitsView_->horizontalHeader()->length() + 2 * fitsView_->frameWidth());
  for (QChartView* view : {dynamicsView_, steinerView_}) {
    FillResultsChart(view->chart(), view == dynamicsView_ ? Plot::Dynamics : Plot::Steiner,
                     results_);
    view->setMinimumWidth(std::max(kChartMinimum.width(), ResultsChartMinimumWidth(view->chart())));
  }
  UpdateResultsLegend(legend_, {dynamicsView_->chart(), steinerView_->chart()});
  dynamicsView_->setAccessibleDescription(ResultsChartDescription(Plot::Dynamics, results_));
  steinerView_->setAccessibleDescription(ResultsChartDescription(Plot::Steiner, results_));
  const QStringList flaggedNotes = FlaggedNotes(results_);
  flaggedNote_->setText(flaggedNotes.join(QLatin1Char('\n')));
  flaggedNote_->setVisible(!flaggedNotes.isEmpty());
  QStringList notes;
  for (const std::string& note : results_.notes) notes << QString::fromStdString(note);
  notes_->setText(notes.join(QLatin1Char('\n')));
  notes_->setVisible(!notes.isEmpty());
  FitRowsToRoom();
}

void ResultsWindow::FitRowsToRoom() {
  // All ten rows whenever the window's minimum (the plots at their minimum height, the notes
  // shown now) still fits the screen with them; otherwise four, and the table scrolls.
  // (The rows' table is an item of the window's column: its minimum adds to the window's.)
  const int withAllRows = minimumSizeHint().height() - rowsView_->minimumHeight() + allRowsHeight_;
  const int wanted = withAllRows <= room_.height() ? allRowsHeight_ : fewRowsHeight_;
  if (rowsView_->minimumHeight() != wanted) rowsView_->setMinimumHeight(wanted);
}

void ResultsWindow::SaveTableClick() {
  ::SaveTableClick(this, QStringLiteral("Обработка результатов.csv"), SourceFolder(), sources_,
                   [this] {
                     if (recomputeTimer_->isActive()) Recompute();  // what the grid holds now
                     return oberbeck::results::ResultsCsv(results_);
                   });
}

void ResultsWindow::SavePlotsClick() {
  FileRequest request;
  request.save = true;
  request.caption = QStringLiteral("Сохранить графики");
  request.filters = PlotFilters();
  request.fileName = QStringLiteral("Обработка результатов.pdf");
  request.folder = SourceFolder();
  request.suffixFromFilter = true;
  const FileChoice choice = ChooseFile(this, request);
  if (choice.path.isEmpty()) return;
  if (recomputeTimer_->isActive()) Recompute();
  const QString reason =
      SaveResultsPage(choice.path, PlotFormatOf(choice.path), results_, subtitle_, sources_);
  if (!reason.isEmpty()) ShowNotSaved(this, choice.path, reason);
}

QString ResultsWindow::SourceFolder() const {
  return sources_.isEmpty() ? QString() : QFileInfo(sources_.front()).absolutePath();
}
