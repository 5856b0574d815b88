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
#include <QStringList>
#include <optional>

#include "results/results.h"

class QPainter;

enum class PlotFormat { Pdf, Png, Svg };

// The page's logical size: A4 landscape in proportion.
inline constexpr QSize kResultsPageSize{1600, 1131};

// The format of a plot file by its name's extension, .pdf, .png or .svg in any case (the file
// dialog gives every name one of them: FileRequest::suffixFromFilter); PDF for any other.
PlotFormat PlotFormatOf(const QString& path);

// The file dialog's filters for the plots, PDF first.
QStringList PlotFilters();

// Paints the page onto `painter`, whose coordinates span kResultsPageSize. `subtitle` says where
// the readings come from.
void PaintResultsPage(QPainter& painter, const oberbeck::results::Results& results,
                      const QString& subtitle);

// The page's file in `format`; empty when it could not be painted.
QByteArray ResultsPageBytes(PlotFormat format, const oberbeck::results::Results& results,
                            const QString& subtitle);

// Writes the page's file (results/processing_save.h: never over one of `sources`); on failure
// returns the reason in Russian ("файл только для чтения"; an empty string on success) and leaves
// any previous file as it was.
QString SaveResultsPage(const QString& path, PlotFormat format,
                        const oberbeck::results::Results& results, const QString& subtitle,
                        const QStringList& sources);
