#pragma once
// The two plots of the processing window, made with Qt Charts from what the core computed:
//  - Dynamics (table 2): the moment M against the angular acceleration ε, with the line
//    M = Mтр + I·ε fitted by the core;
//  - Steiner (table 1): the moment of inertia I against r², with the line I = I₀ + 4m₀·r².
// Each point carries its ±Δ error bars (Δt carried into the plotted quantities by the core's
// RowErrorBars); the bench's own line is drawn dashed for comparison. Numbers with a decimal comma.

#include <QString>

#include "results/results.h"

class QChart;
class QWidget;

enum class Plot { Dynamics, Steiner };

// A chart with its titled axes and no series yet.
QChart* MakeResultsChart(Plot plot);

// Replaces the chart's series with those of `results` and fits the axes to them.
void FillResultsChart(QChart* chart, Plot plot, const oberbeck::results::Results& results);

// What a screen reader says about the plot: what it shows, how many points, the fitted line.
QString ResultsChartDescription(Plot plot, const oberbeck::results::Results& results);

// The width the chart needs for its title whole.
int ResultsChartMinimumWidth(QChart* chart);

// The processing window's legend, one for both plots (whose own legends it hides there), in a line
// under them: the fitted line solid, the bench's line dashed, the points as circles and the points
// of flagged rows as squares, each drawn as in the plots.
QWidget* MakeResultsLegend(QWidget* parent);

// Shows the entries of the series that `charts` have.
void UpdateResultsLegend(QWidget* legend, const QList<QChart*>& charts);

// The chart's title ("M(ε), таблица 2" ...).
QString ResultsChartTitle(Plot plot);
