#pragma once
// Saving the processing's results, all or nothing, by the core's SaveOutputFile (a temporary file
// renamed over the target once it is complete; a link's target is replaced; what is not a regular
// file and a read-only file are refused; the reasons are Russian):
//  - the CSV of the core (ResultsCsv), byte for byte;
//  - a page with the tables and both plots as PDF (vector, A4 landscape), PNG (raster at twice the
//    page's pixel size) or SVG (vector), painted by one function so the three look the same.

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

#include "results/results.h"

class QPainter;

enum class TPlotFormat { Pdf, Png, Svg };

// The page's logical size: A4 landscape in proportion.
inline constexpr QSize kResultsPageSize{1600, 1131};

// The format of a plot file: by the name's extension when it is .pdf, .png or .svg (any case),
// otherwise by the chosen filter, whose extension is then appended to `path`.
TPlotFormat PlotFormatFor(QString* path, const QString& filter);

// The file dialog's filters for the plots, PDF first.
QStringList PlotFilters();

// Paints the page onto `painter`, whose coordinates span kResultsPageSize. `subtitle` says where
// the readings come from.
void PaintResultsPage(QPainter& painter, const oberbeck::results::Results& results,
                      const QString& subtitle);

// The page's file in `format`; empty when it could not be painted.
QByteArray ResultsPageBytes(TPlotFormat format, const oberbeck::results::Results& results,
                            const QString& subtitle);

// Write the file; on failure return the reason in Russian ("файл только для чтения"; an empty
// string on success) and leave any previous file as it was.
QString SaveResultsCsv(const QString& path, const oberbeck::results::Results& results);
QString SaveResultsPage(const QString& path, TPlotFormat format,
                        const oberbeck::results::Results& results, const QString& subtitle);
