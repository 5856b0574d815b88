#pragma once
// An honest student at the bench, for the simulations of the group summary's judgements: the
// readings the bench offers in a row's run (its own run control), and the reading written when the
// student presses «Стоп» at the moment the load's marker passes h plus a personal delay and a
// normal human error of spread sigma (a reading the bench does not offer is run again).

#include <random>
#include <string>
#include <vector>

#include "report/report.h"

namespace oberbeck::honest {

// One row's run: the readings the bench offers, and the time the marker passes h.
struct RowRun {
  std::vector<std::string> clock;  // the stopwatch text after tick k + 1
  std::vector<bool> offered;       // whether a stop there offers it
  double crossing = 0.0;           // s, when the path first reaches h
};

RowRun RunRow(const std::string& r, const std::string& m, const std::string& h);

// The chance of each tick being the written reading, for a stop `delay` seconds late on average
// with a spread of `sigma` seconds: the normal distribution's mass over the tick's 10 ms, kept only
// where the bench offers the reading.
std::vector<double> ReadingDistribution(const RowRun& row, double sigma, double delay = 0.0);

// The texts a whole group shares: ten rows' parameters (r of table 1, then m of table 2), h, the m
// of table 1 and the r of table 2.
struct Grid {
  std::vector<std::string> param;
  std::string h, m1, r2;
};

// The program's defaults (m = 0,050 kg in table 1, r = 0,17 m in table 2) with five usual values a
// table, at the path `h`.
Grid DefaultGrid(const std::string& h);

// The runs of the grid's ten rows.
std::vector<RowRun> RunGrid(const Grid& grid);

// A report of one student: five readings a row drawn from `distributions` (one per row).
ReportTexts DrawReport(const Grid& grid, const std::vector<RowRun>& rows,
                       const std::vector<std::vector<double>>& distributions,
                       std::mt19937_64& random);

}  // namespace oberbeck::honest
