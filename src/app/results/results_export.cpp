/*
 * Lays the results out as one page of fixed logical size and turns that page into the bytes of a
 * PDF, PNG or SVG file. Saving goes through the bytes: the page is painted into memory for the
 * wanted format, and the finished bytes then go to SaveProcessingFile with the paths of the
 * sources. One painting function serves the three formats, each of which first maps its device to
 * the page's logical units. The page is stacked from top to bottom by a running height, so a block
 * has to report the room it took before the next one is placed. The tables are read through the
 * window's own models, and nothing is kept between calls.
 */
#include "results/results_export.h"

#include <QBuffer>
#include <QChart>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <memory>

#include "files/output_file.h"
#include "results/processing_save.h"
#include "results/results_charts.h"
#include "results/results_model.h"
#include "toolkit/look.h"

using oberbeck::results::Results;

namespace {

// In the page's logical units, not device pixels: 1600 - 2 * 40 leaves 1520 for the content.
constexpr int kMargin = 40;
constexpr int kCellPadding = 6;

// Paints a model as a ruled table at `top`, its header in bold; returns the table's height.
// Columns wider than the page are narrowed in proportion (their texts elided).
int PaintTable(QPainter& painter, const QAbstractItemModel& model, int left, int top, int maxWidth,
               const QFont& font) {
  // Measuring and painting have to use the same two fonts, or texts would be elided in columns
  // that seemed wide enough.
  QFont bold = font;
  bold.setBold(true);
  // Measured on the device painted on: a PDF's or SVG's unhinted glyphs are wider than the
  // screen's.
  const QFontMetricsF plain(font, painter.device()), heavy(bold, painter.device());
  const int columns = model.columnCount(), rows = model.rowCount();
  std::vector<int> widths(columns);
  for (int c = 0; c < columns; ++c) {
    // The bold header sets the starting width and a longer cell text widens it.
    qreal width = heavy.horizontalAdvance(model.headerData(c, Qt::Horizontal).toString());
    for (int r = 0; r < rows; ++r)
      width = std::max(width, plain.horizontalAdvance(model.index(r, c).data().toString()));
    // An 8% reserve is added before the padding: a text 60.5 wide gives 65.34, rounded up to 66,
    // and with 6 on both sides the column is 78.
    widths[c] = static_cast<int>(std::ceil(width * 1.08)) + 2 * kCellPadding;
  }
  int total = 0;
  for (int w : widths) total += w;
  // total keeps the sum from before the narrowing, so all columns shrink by one ratio: 900 and
  // 1000 in a room of 1520 become 720 and 800. The division rounds down, so the sum cannot exceed
  // maxWidth.
  if (total > maxWidth)
    for (int& w : widths) w = w * maxWidth / total;
  const int lineHeight = static_cast<int>(std::ceil(std::max(plain.height(), heavy.height()))) + 8;

  painter.save();
  painter.setPen(QPen(QColor(120, 120, 120), 1));
  // Row -1 is the header, which puts it at `top` and the model's row 0 one line lower.
  for (int r = -1; r < rows; ++r) {
    const int y = top + (r + 1) * lineHeight;
    int x = left;
    for (int c = 0; c < columns; ++c) {
      const QRect cell(x, y, widths[c], lineHeight);
      QString text;
      int alignment = Qt::AlignVCenter;
      if (r < 0) {
        painter.fillRect(cell, QColor(232, 240, 232));
        painter.setFont(bold);
        text = model.headerData(c, Qt::Horizontal).toString();
        alignment |= Qt::AlignHCenter;
      } else {
        const QModelIndex index = model.index(r, c);
        // The model answers with an empty QVariant where it has no colour; such a cell keeps the
        // page's white.
        const QVariant background = index.data(Qt::BackgroundRole);
        if (background.canConvert<QColor>() && background.value<QColor>().isValid())
          painter.fillRect(cell, background.value<QColor>());
        painter.setFont(font);
        text = index.data().toString();
        // Only the horizontal part of the model's alignment is taken, as the vertical centring is
        // already set.
        alignment |= index.data(Qt::TextAlignmentRole).isValid()
                         ? index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask
                         : Qt::AlignLeft;
      }
      // The border comes after the fill, which would otherwise cover it.
      painter.drawRect(cell);
      const QVariant foreground = r < 0 ? QVariant() : model.index(r, c).data(Qt::ForegroundRole);
      // The text's pen is set inside its own save and restore, so that the next cell's border is
      // grey again.
      painter.save();
      painter.setPen(foreground.canConvert<QColor>() && foreground.value<QColor>().isValid()
                         ? foreground.value<QColor>()
                         : QColor(Qt::black));
      const QRect inner = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
      painter.drawText(inner, alignment,
                       painter.fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
      painter.restore();
      x += widths[c];
    }
  }
  painter.restore();
  // The header counts as a line too: 5 rows take 6 line heights.
  return (rows + 1) * lineHeight;
}

// A chart of its own for the page, laid out at the target's size and rendered there.
void PaintChart(QPainter& painter, const QRect& target, Plot plot, const Results& results) {
  // The scene lives for this call only and takes the chart with it, so the charts shown in the
  // window are not touched.
  QGraphicsScene scene;
  QChart* chart = MakeResultsChart(plot);
  scene.addItem(chart);  // the scene owns it
  QFont font(BenchFontFamily());
  font.setPixelSize(14);
  chart->setFont(font);
  chart->setTitleFont(font);
  chart->legend()->setFont(font);
  // The axes have fonts of their own, which the chart's font does not set.
  for (QAbstractAxis* axis : chart->axes()) {
    axis->setLabelsFont(font);
    axis->setTitleFont(font);
  }
  chart->setGeometry(QRectF(QPointF(0, 0), target.size()));
  FillResultsChart(chart, plot, results);
  // A layout is normally brought up to date by a later event, and none is handled before the
  // rendering below; without this the chart could be drawn with an outdated arrangement.
  chart->layout()->activate();
  scene.setSceneRect(QRectF(QPointF(0, 0), target.size()));
  // Source and target have the same size, so the chart is not scaled and its 14-pixel font stays
  // in proportion to the page's texts.
  scene.render(&painter, target, scene.sceneRect());
}

}  // namespace

QStringList PlotFilters() {
  return {QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("Рисунок PNG (*.png)"),
          QStringLiteral("Рисунок SVG (*.svg)")};
}

PlotFormat PlotFormatOf(const QString& path) {
  // Only what follows the last dot counts: "plot.v2.SVG" gives "svg", and a name without a dot
  // gives an empty suffix and so PDF.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("png")) return PlotFormat::Png;
  if (suffix == QLatin1String("svg")) return PlotFormat::Svg;
  return PlotFormat::Pdf;
}

void PaintResultsPage(QPainter& painter, const Results& results, const QString& subtitle) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The ground is part of the page because an SVG has none of its own.
  painter.fillRect(QRect(QPoint(0, 0), kResultsPageSize), Qt::white);
  const int width = kResultsPageSize.width() - 2 * kMargin;
  // The top of the next block. It goes from 40 to 84 after the title and to 118 after the
  // subtitle, where the rows begin.
  int y = kMargin;

  QFont title(BenchFontFamily());
  title.setPixelSize(30);
  title.setBold(true);
  painter.setFont(title);
  painter.setPen(Qt::black);
  painter.drawText(QRect(kMargin, y, width, 40), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Обработка результатов"));
  y += 44;
  QFont text(BenchFontFamily());
  text.setPixelSize(16);
  painter.setFont(text);
  painter.drawText(QRect(kMargin, y, width, 24), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
  y += 34;

  QFont cells(BenchFontFamily());
  cells.setPixelSize(16);
  ::RowsModel rows;
  rows.SetResults(results);
  // Without rows the table would be a bare header, so a sentence takes its place.
  if (rows.rowCount() > 0) {
    y += PaintTable(painter, rows, kMargin, y, width, cells) + 8;
  } else {
    painter.drawText(QRect(kMargin, y, width, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("В таблицах нет ни одного числового отсчёта."));
    y += 30;
  }
  painter.setFont(cells);
  // These lines explain the asterisks in the table above; the list is empty when no reading is
  // flagged.
  for (const QString& note : FlaggedNotes(results)) {
    painter.setPen(FlaggedText());
    painter.drawText(QRect(kMargin, y, width, 20), Qt::AlignLeft | Qt::AlignVCenter, note);
    painter.setPen(Qt::black);
    y += 24;
  }
  y += 8;

  ::FitsModel fits;
  // This model has its four lines whatever the results hold, so it needs no branch for an empty
  // table.
  fits.SetResults(results);
  y += PaintTable(painter, fits, kMargin, y, width, cells) + 6;
  painter.setFont(cells);
  for (const std::string& note : results.notes) {  // what is missing, as the window says it
    const QString text = QString::fromStdString(note);
    const QRect room(kMargin, y, width, kResultsPageSize.height());
    // A note may wrap, so its height is measured with the same flags it is drawn with; otherwise
    // the next note could overlap it.
    const QRect used = painter.boundingRect(room, Qt::AlignLeft | Qt::TextWordWrap, text);
    painter.drawText(room, Qt::AlignLeft | Qt::TextWordWrap, text);
    y += used.height() + 4;
  }
  y += 10;

  // The plots get what the tables and notes have left: with y at 700 that is 1131 - 40 - 700 =
  // 391.
  const int chartHeight = std::max(200, kResultsPageSize.height() - kMargin - y);
  // (1520 - 20) / 2 = 750 for each plot; the second starts at 810 and ends at 1560, on the right
  // margin.
  const int chartWidth = (width - 20) / 2;
  PaintChart(painter, QRect(kMargin, y, chartWidth, chartHeight), Plot::Dynamics, results);
  PaintChart(painter, QRect(kMargin + chartWidth + 20, y, chartWidth, chartHeight), Plot::Steiner,
             results);
  painter.restore();
}

QByteArray ResultsPageBytes(PlotFormat format, const Results& results, const QString& subtitle) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Stays false when a painter could not begin, which makes the result empty.
  bool painted = false;
  switch (format) {
    case PlotFormat::Pdf: {
      QPdfWriter writer(&buffer);
      writer.setTitle(QStringLiteral("Обработка результатов"));
      writer.setCreator(QStringLiteral("Лабораторная работа №1.3"));
      writer.setResolution(300);
      writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                       QMarginsF(8, 8, 8, 8), QPageLayout::Millimeter));
      QPainter painter;
      if (!painter.begin(&writer)) break;
      // Known only once the painter has begun: the area inside the margins, in dots at 300 per
      // inch.
      const QRect area = painter.viewport();
      // The smaller ratio keeps the proportions and fits both sides. Here the height decides:
      // about 2291 / 1131 = 2.03 against 3319 / 1600 = 2.07 for the width.
      const double scale = std::min(area.width() / double(kResultsPageSize.width()),
                                    area.height() / double(kResultsPageSize.height()));
      painter.scale(scale, scale);
      PaintResultsPage(painter, results, subtitle);
      painted = painter.end();
      break;
    }
    case PlotFormat::Png: {
      constexpr int kRatio = 2;  // crisp when zoomed in or printed
      // 3200 by 2262 pixels. The ratio set on the next line, before a painter opens, lets the page
      // still be painted in 1600 by 1131 units.
      QImage image(kResultsPageSize * kRatio, QImage::Format_RGB32);
      image.setDevicePixelRatio(kRatio);
      image.fill(Qt::white);
      {
        // The inner block ends the painter before the image is encoded.
        QPainter painter(&image);
        PaintResultsPage(painter, results, subtitle);
      }
      painted = QImageWriter(&buffer, "png").write(image);
      break;
    }
    case PlotFormat::Svg: {
      QSvgGenerator generator;
      generator.setOutputDevice(&buffer);
      generator.setSize(kResultsPageSize);
      // The same numbers as the size, so one SVG unit is one logical unit and no scaling is
      // needed.
      generator.setViewBox(QRect(QPoint(0, 0), kResultsPageSize));
      generator.setTitle(QStringLiteral("Обработка результатов"));
      generator.setDescription(subtitle);
      QPainter painter;
      if (!painter.begin(&generator)) break;
      PaintResultsPage(painter, results, subtitle);
      painted = painter.end();
      break;
    }
  }
  // A failed attempt may already have written something to the buffer; it is dropped, so that
  // callers need only test for emptiness.
  return painted ? bytes : QByteArray();
}

QString SaveResultsPage(const QString& path, PlotFormat format, const Results& results,
                        const QString& subtitle, const QStringList& sources) {
  // The whole page is made before the target is touched, so a failure to paint leaves the existing
  // file alone.
  const QByteArray bytes = ResultsPageBytes(format, results, subtitle);
  if (bytes.isEmpty()) return QStringLiteral("не удалось нарисовать страницу");
  return SaveProcessingFile(path, bytes, sources);
}
