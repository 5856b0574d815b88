#include "results/results_charts.h"

#include <QChart>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <vector>

#include "results/error_bars.h"
#include "results/number_text.h"
#include "results/results_model.h"

using oberbeck::results::LineFit;
using oberbeck::results::Results;
using oberbeck::results::RowResult;

namespace {

const QColor kPointColour(0, 90, 170);
const QColor kFitColour(0, 90, 170);
const QColor kBenchColour(110, 110, 110);
constexpr int kMarkerSize = 9;
constexpr int kTitleSlack = 12;  // the background's rounded frame, both sides
// These names are also keys: UpdateResultsLegend compares a series' name with the legend's text,
// so both sides must take them from here.
const QString kFitName = QStringLiteral("прямая по точкам");
const QString kBenchName = QStringLiteral("установка");
const QString kPointsName = QStringLiteral("измерения");
const QString kFlaggedName = QStringLiteral("вне допуска");

QPen FitPen() {
  return QPen(kFitColour, 2);
}
QPen BenchPen() {
  return QPen(kBenchColour, 1.5, Qt::DashLine);
}

// One plotted point with its half-widths (zero: no bar).
struct Point {
  double x = 0, y = 0, dx = 0, dy = 0;
  bool flagged = false;
};

// Rows of the other table, and rows that lack either coordinate, give no point.
std::vector<Point> PointsOf(Plot plot, const Results& results) {
  std::vector<Point> points;
  for (const RowResult& row : results.rows) {
    const oberbeck::results::ErrorBars bars = oberbeck::results::RowErrorBars(row);
    Point p;
    // One flagged reading is enough to flag the whole point.
    p.flagged = std::any_of(row.flagged.begin(), row.flagged.end(), [](bool f) { return f; });
    if (plot == Plot::Dynamics) {
      if (row.table != 2 || !row.eps || !row.M) continue;
      p.x = *row.eps;
      p.y = *row.M;
      // A missing error becomes zero, for which no bar is drawn.
      p.dx = bars.eps.value_or(0.0);
      p.dy = bars.M.value_or(0.0);
    } else {
      if (row.table != 1 || !row.r || !row.I) continue;
      // The line is straight in r², not in r: a distance of 0.2 is plotted at 0.04. dx stays zero,
      // so these points have no horizontal bar.
      p.x = *row.r * *row.r;
      p.y = *row.I;
      p.dy = bars.I.value_or(0.0);
    }
    // A NaN or an infinity would otherwise get into the axis ranges.
    if (std::isfinite(p.x) && std::isfinite(p.y)) points.push_back(p);
  }
  return points;
}

// The reference points into `results`, which must outlive its use.
const std::optional<LineFit>& FitOf(Plot plot, const Results& results) {
  return plot == Plot::Dynamics ? results.dynamicsFit : results.steinerFit;
}

// The bench's line: slope and intercept as the bench simulates them.
std::optional<std::pair<double, double>> BenchLine(Plot plot, const Results& results) {
  // What is slope and what is intercept depends on the plot: inertia and friction for M(ε), 4m₀
  // and I₀ for I(r²).
  const std::optional<oberbeck::results::Comparison>& slope =
      plot == Plot::Dynamics ? results.inertia : results.fourM0;
  const std::optional<oberbeck::results::Comparison>& intercept =
      plot == Plot::Dynamics ? results.friction : results.inertia0;
  // A line needs both numbers, so one without a bench value leaves the plot without the bench's
  // line.
  if (!slope || !intercept || !slope->bench || !intercept->bench) return std::nullopt;
  return std::make_pair(*slope->bench, *intercept->bench);
}

QValueAxis* Axis(QChart* chart, Qt::Orientation orientation) {
  const auto axes = chart->axes(orientation);
  return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
}

// The order matters: a series can be attached only to axes of the chart it is in, and its legend
// markers exist only once it is added. The chart owns the series from addSeries on.
void Attach(QChart* chart, QAbstractSeries* series, bool inLegend) {
  chart->addSeries(series);
  series->attachAxis(Axis(chart, Qt::Horizontal));
  series->attachAxis(Axis(chart, Qt::Vertical));
  // Each error bar is a series of its own and would otherwise put an unnamed entry into the
  // legend.
  if (!inLegend)
    for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
}

// The series has no owner until it is passed to Attach.
QLineSeries* Line(const QList<QPointF>& points, const QPen& pen, const QString& name = {}) {
  auto* series = new QLineSeries;
  series->setName(name);
  series->setPen(pen);
  series->replace(points);
  return series;
}

// Digits enough to tell the axis' ticks apart.
QString LabelFormat(double min, double max, int ticks) {
  // Six ticks make five steps. From 0 to 0.1 the step is 0.02, whose -log10 is about 1.7; rounded
  // up and with one more that is 3 decimals. A step of 20 gives none.
  const double step = (max - min) / std::max(1, ticks - 1);
  // Written as a negation so that a NaN ends here too, and not only a zero or negative step, whose
  // logarithm is of no use.
  if (!(step > 0)) return QStringLiteral("%.2f");
  const int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(step))) + 1, 0, 8);
  return QStringLiteral("%.%1f").arg(decimals);
}

constexpr int kTicks = 6;

// The axis from `min` to `max`, widened to round numbers. Nice numbers change the tick count, and
// the next widening starts from the count it finds: it is set afresh each time, so that the axis
// depends on the data alone and not on the updates before.
void SetRange(QValueAxis* axis, double min, double max) {
  // A range without width is padded by half its value, but by no less than 0.0005: 2 to 2 becomes
  // 1 to 3, and 0 to 0 becomes -0.0005 to 0.0005.
  if (!(max > min)) {
    const double pad = std::max(std::fabs(max), 1e-3) * 0.5;
    min -= pad;
    max += pad;
  }
  axis->setTickCount(kTicks);
  axis->setRange(min, max);
  axis->applyNiceNumbers();
  // Read back from the axis, because the rounding may have changed both ends and the tick count.
  axis->setLabelFormat(LabelFormat(axis->min(), axis->max(), axis->tickCount()));
}

}  // namespace

QString ResultsChartTitle(Plot plot) {
  return plot == Plot::Dynamics ? QStringLiteral("Таблица 2: M(ε), прямая M = Mтр + I·ε")
                                : QStringLiteral("Таблица 1: I(r²), прямая I = I₀ + 4m₀·r²");
}

// The chart comes back without series and without an owner. It gets exactly one axis in each
// direction, the one that Axis finds later.
QChart* MakeResultsChart(Plot plot) {
  auto* chart = new QChart;
  chart->setTitle(ResultsChartTitle(plot));
  chart->setAnimationOptions(QChart::NoAnimation);
  // Tick labels with a decimal comma and without group separators.
  QLocale locale(QLocale::Russian, QLocale::Russia);
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  chart->setLocale(locale);
  // Without this the tick labels would ignore the locale set above.
  chart->setLocalizeNumbers(true);
  chart->legend()->setAlignment(Qt::AlignBottom);
  // Each entry drawn as its series is: the fitted line solid, the bench's dashed, points as points.
  chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
  chart->setMargins(QMargins(4, 4, 4, 4));
  auto* x = new QValueAxis;
  auto* y = new QValueAxis;
  x->setTitleText(plot == Plot::Dynamics ? QStringLiteral("ε, рад/с²") : QStringLiteral("r², м²"));
  y->setTitleText(plot == Plot::Dynamics ? QStringLiteral("M, Н·м") : QStringLiteral("I, кг·м²"));
  x->setTickCount(kTicks);
  y->setTickCount(kTicks);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  return chart;
}

// The steps depend on each other: the x range comes from the points, the lines' ends on that range
// widen the y range, and the bars' caps are measured on both finished axes.
void FillResultsChart(QChart* chart, Plot plot, const Results& results) {
  // This also deletes the former series, while the axes stay for the new ones.
  chart->removeAllSeries();
  const std::vector<Point> points = PointsOf(plot, results);
  const std::optional<LineFit>& fit = FitOf(plot, results);
  const auto bench = BenchLine(plot, results);

  // The ranges: from zero, where the intercepts lie, over every point with its bars.
  double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  // A point at x = 2 with dx = 0.5 moves xMax to 2.5, and the 2 % added below make it 2.55 before
  // rounding. xMin stays at zero unless a bar reaches below it.
  for (const Point& p : points) {
    xMin = std::min(xMin, p.x - p.dx);
    xMax = std::max(xMax, p.x + p.dx);
    yMin = std::min(yMin, p.y - p.dy);
    yMax = std::max(yMax, p.y + p.dy);
  }
  // Without points there is nothing to measure, so a fixed width is used for each plot.
  if (points.empty()) xMax = plot == Plot::Dynamics ? 3.0 : 0.07;
  QValueAxis* xAxis = Axis(chart, Qt::Horizontal);
  QValueAxis* yAxis = Axis(chart, Qt::Vertical);
  SetRange(xAxis, xMin, xMax * 1.02);
  // The lines across the whole x axis stay inside the y axis.
  auto lineAt = [](double slope, double intercept, double x) { return intercept + slope * x; };
  // The ends are read from the axis and not from xMin and xMax, as SetRange may have moved them
  // outwards.
  for (double x : {xAxis->min(), xAxis->max()}) {
    if (fit) {
      const double y = lineAt(fit->slope.value, fit->intercept.value, x);
      yMin = std::min(yMin, y), yMax = std::max(yMax, y);
    }
    // The same condition as for drawing the line below, so that the axis is not stretched for a
    // line that is not shown.
    if (bench && !points.empty()) {
      const double y = lineAt(bench->first, bench->second, x);
      yMin = std::min(yMin, y), yMax = std::max(yMax, y);
    }
  }
  if (points.empty() && yMax <= yMin) yMax = 0.08;
  SetRange(yAxis, yMin, yMax);

  // The bench's line and the fitted line, across the whole axis.
  const double x0 = xAxis->min(), x1 = xAxis->max();
  // The lines are added first and the points last, so that the markers lie on top. This is also
  // the order of the legend's entries.
  if (bench && !points.empty()) {
    Attach(chart,
           Line({{x0, lineAt(bench->first, bench->second, x0)},
                 {x1, lineAt(bench->first, bench->second, x1)}},
                BenchPen(), kBenchName),
           true);
  }
  if (fit) {
    Attach(chart,
           Line({{x0, lineAt(fit->slope.value, fit->intercept.value, x0)},
                 {x1, lineAt(fit->slope.value, fit->intercept.value, x1)}},
                FitPen(), kFitName),
           true);
  }

  // Error bars with short caps, a fixed fraction of the axes.
  const double capX = (xAxis->max() - xAxis->min()) * 0.008;
  // capX belongs to the vertical bars and capY to the horizontal ones. On an x axis from 0 to 5 a
  // cap reaches 0.04 to each side of its point.
  const double capY = (yAxis->max() - yAxis->min()) * 0.012;
  QPen barPen(Qt::black, 1.2);
  for (const Point& p : points) {
    barPen.setColor(p.flagged ? FlaggedText() : QColor(Qt::black));
    // One polyline draws the whole bar: the lower cap, back to its middle, up, then the upper cap.
    // For y = 2 and dy = 0.5 the caps lie at 1.5 and 2.5.
    if (p.dy > 0)
      Attach(chart,
             Line({{p.x - capX, p.y - p.dy},
                   {p.x + capX, p.y - p.dy},
                   {p.x, p.y - p.dy},
                   {p.x, p.y + p.dy},
                   {p.x - capX, p.y + p.dy},
                   {p.x + capX, p.y + p.dy}},
                  barPen),
             false);
    // The same path turned on its side, with the caps at x - dx and x + dx.
    if (p.dx > 0)
      Attach(chart,
             Line({{p.x - p.dx, p.y - capY},
                   {p.x - p.dx, p.y + capY},
                   {p.x - p.dx, p.y},
                   {p.x + p.dx, p.y},
                   {p.x + p.dx, p.y - capY},
                   {p.x + p.dx, p.y + capY}},
                  barPen),
             false);
  }

  // The points: those of rows with a flagged reading in the flagged colour, as a series of their
  // own so that the legend names them.
  auto* plain = new QScatterSeries;
  auto* flagged = new QScatterSeries;
  plain->setName(kPointsName);
  flagged->setName(kFlaggedName);
  for (QScatterSeries* s : {plain, flagged}) {
    s->setMarkerSize(kMarkerSize);
    s->setPen(QPen(Qt::white, 1));
  }
  plain->setColor(kPointColour);
  plain->setBorderColor(Qt::white);
  flagged->setColor(FlaggedText());
  flagged->setBorderColor(Qt::white);
  flagged->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
  // Each point goes into exactly one of the two series.
  for (const Point& p : points) (p.flagged ? flagged : plain)->append(p.x, p.y);
  Attach(chart, plain, true);
  // An empty flagged series would still have its legend entry, so it is deleted here, while no
  // chart owns it yet. The plain series is added even when empty, which keeps its entry in the
  // legend.
  if (flagged->count() > 0)
    Attach(chart, flagged, true);
  else
    delete flagged;
}

// The chart in words. The slope and the intercept change their meaning and units with the plot, as
// in BenchLine, and without a fit the text says what a line needs.
QString ResultsChartDescription(Plot plot, const Results& results) {
  const std::vector<Point> points = PointsOf(plot, results);
  const std::optional<LineFit>& fit = FitOf(plot, results);
  QString text = plot == Plot::Dynamics
                     ? QStringLiteral("Момент M от углового ускорения ε по таблице 2")
                     : QStringLiteral("Момент инерции I от квадрата расстояния r² по таблице 1");
  text += QStringLiteral(": точек %1").arg(points.size());
  if (fit) {
    if (plot == Plot::Dynamics)
      text += QStringLiteral("; прямая: I = %1 кг·м², Mтр = %2 Н·м")
                  .arg(MeasuredText(fit->slope.value, fit->slope.error),
                       MeasuredText(fit->intercept.value, fit->intercept.error));
    else
      text += QStringLiteral("; прямая: 4m₀ = %1 кг, I₀ = %2 кг·м²")
                  .arg(MeasuredText(fit->slope.value, fit->slope.error),
                       MeasuredText(fit->intercept.value, fit->intercept.error));
  } else {
    text += QStringLiteral("; для прямой нужны не меньше двух точек");
  }
  return text + QLatin1Char('.');
}

int ResultsChartMinimumWidth(QChart* chart) {
  // The title whole, with the chart's margins and the frame of its background around it.
  const QMargins margins = chart->margins();
  // A title 300 pixels wide with margins of 4 on each side and a slack of 12 on each side needs
  // 332.
  return QFontMetrics(chart->titleFont()).horizontalAdvance(chart->title()) + margins.left() +
         margins.right() + 2 * kTitleSlack;
}

namespace {

// The legend's entries, named as the plots' series and drawn as they are.
struct LegendEntry {
  QString name;
  enum class Look { Line, Dashed, Circle, Square } look;
};

QList<LegendEntry> LegendEntries() {
  // In the order of the charts' series, which the saved page's own legends follow.
  return {{kBenchName, LegendEntry::Look::Dashed},
          {kFitName, LegendEntry::Look::Line},
          {kPointsName, LegendEntry::Look::Circle},
          {kFlaggedName, LegendEntry::Look::Square}};
}

// The pixmap is made in device pixels but drawn on in logical ones: a height of 16 at ratio 2
// gives 64 by 32 pixels, on which the painter sees 32 by 16. The ratio must therefore be set
// before the painter starts.
QPixmap LegendIcon(LegendEntry::Look look, int height, qreal ratio) {
  const QSize size(2 * height, height);
  QPixmap pixmap(size * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(size.width() / 2.0, size.height() / 2.0);
  // The marker has the size used in the charts and is centred in the icon.
  const QRectF marker(centre - QPointF(kMarkerSize / 2.0, kMarkerSize / 2.0),
                      QSizeF(kMarkerSize, kMarkerSize));
  switch (look) {
    case LegendEntry::Look::Line:
      painter.setPen(FitPen());
      painter.drawLine(QPointF(1, centre.y()), QPointF(size.width() - 1, centre.y()));
      break;
    case LegendEntry::Look::Dashed:
      painter.setPen(BenchPen());
      painter.drawLine(QPointF(1, centre.y()), QPointF(size.width() - 1, centre.y()));
      break;
    case LegendEntry::Look::Circle:
      painter.setPen(QPen(Qt::white, 1));
      painter.setBrush(kPointColour);
      painter.drawEllipse(marker);
      break;
    case LegendEntry::Look::Square:
      painter.setPen(QPen(Qt::white, 1));
      painter.setBrush(FlaggedText());
      painter.drawRect(marker);
      break;
  }
  return pixmap;
}

}  // namespace

// Every entry is built at once, and UpdateResultsLegend later hides those without a series. The
// stretches at both ends keep the row in the middle.
QWidget* MakeResultsLegend(QWidget* parent) {
  auto* legend = new QWidget(parent);
  legend->setObjectName(QStringLiteral("ResultsLegend"));
  auto* layout = new QHBoxLayout(legend);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addStretch();
  const int height = legend->fontMetrics().height();
  for (const LegendEntry& entry : LegendEntries()) {
    auto* icon = new QLabel(legend);
    // All icons share one object name and all texts another. They are created in pairs, so the
    // k-th icon belongs to the k-th text.
    icon->setObjectName(QStringLiteral("LegendIcon"));
    icon->setPixmap(LegendIcon(entry.look, height, legend->devicePixelRatioF()));
    icon->setAccessibleName(entry.name);
    auto* text = new QLabel(entry.name, legend);
    text->setObjectName(QStringLiteral("LegendText"));
    layout->addWidget(icon);
    layout->addWidget(text);
    layout->addSpacing(height);
  }
  layout->addStretch();
  return legend;
}

// `legend` must come from MakeResultsLegend, whose object names and pairs are used here. An entry
// is shown if at least one of the charts has a series of its name; the unnamed error bars match
// none.
void UpdateResultsLegend(QWidget* legend, const QList<QChart*>& charts) {
  const QList<QLabel*> icons = legend->findChildren<QLabel*>(QStringLiteral("LegendIcon"));
  const QList<QLabel*> texts = legend->findChildren<QLabel*>(QStringLiteral("LegendText"));
  for (qsizetype k = 0; k < texts.size(); ++k) {
    bool shown = false;
    for (QChart* chart : charts)
      for (QAbstractSeries* series : chart->series())
        shown = shown || series->name() == texts[k]->text();
    // Icon and text change together, so that neither is left alone.
    icons[k]->setVisible(shown);
    texts[k]->setVisible(shown);
  }
}
