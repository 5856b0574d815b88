/*
 * Replays each row's run tick by tick, turns the ticks into chances for a written reading, and
 * draws reports from those chances. RunGrid gives the rows, ReadingDistribution weighs one row's
 * ticks, and DrawReport picks from both. They are tied together by the tick index, so the vectors
 * must stay equally long and in the same order.
 */
#include "honest_model.h"

#include <cmath>

#include "numbers/decimal_text.h"
#include "numbers/extended.h"
#include "simulation/run_replay.h"

namespace oberbeck::honest {

RowRun RunRow(const std::string& r, const std::string& m, const std::string& h) {
  const double hValue = StoreDouble(StrToFloat(h));
  // The replay has to go past h, since the crossing needs a tick at or beyond it and late stops
  // need ticks after it.
  const std::vector<TickDecision> run =
      ReplayRun(r, m, h, [hValue](const TickDecision& tick) { return tick.path < hValue + 0.2; });
  RowRun row;
  double previousTime = 0.0;
  double previousPath = 0.0;
  for (const TickDecision& tick : run) {
    // Zero means not found yet, so later ticks leave the first crossing alone. With h = 0.4 and
    // path going from 0.398 at 4.94 s to 0.402, the crossing is 4.945 s.
    if (row.crossing == 0.0 && tick.path >= hValue) {
      // Between two ticks the path is a parabola; a straight line is close enough here.
      row.crossing = previousTime + 0.01 * (hValue - previousPath) / (tick.path - previousPath);
    }
    previousTime = tick.clockTime;
    previousPath = tick.path;
    row.clock.push_back(tick.clock);
    row.offered.push_back(tick.offered);
  }
  return row;
}

std::vector<double> ReadingDistribution(const RowRun& row, double sigma, double delay) {
  std::vector<double> p(row.clock.size(), 0.0);
  double total = 0.0;
  for (std::size_t k = 0; k < p.size(); ++k) {
    // A tick not offered keeps chance 0 instead of being dropped, so p[k] still belongs to
    // clock[k].
    if (!row.offered[k]) continue;
    // Tick k + 1 shows from (k + 1)*0,01 s to (k + 2)*0,01 s.
    const double from = (static_cast<double>(k) + 1.0) * 0.01 - row.crossing - delay;
    const double to = from + 0.01;
    // The difference of two normal distribution functions, whose constant halves cancel; sigma
    // must be above zero.
    p[k] =
        0.5 * (std::erf(to / (sigma * std::sqrt(2.0))) - std::erf(from / (sigma * std::sqrt(2.0))));
    total += p[k];
  }
  // Dividing by the offered mass models the repeated run: the chances sum to 1 over offered ticks,
  // which needs a total above zero.
  for (double& x : p) x /= total;
  return p;
}

Grid DefaultGrid(const std::string& h) {
  return {{"0,05", "0,1", "0,15", "0,2", "0,25", "0,05", "0,1", "0,15", "0,2", "0,25"},
          h,
          "0,050",
          "0,17"};
}

std::vector<RowRun> RunGrid(const Grid& grid) {
  std::vector<RowRun> rows;
  for (std::size_t i = 0; i < 10; ++i) {
    const std::string& p = grid.param[i];
    // The first five parameters are r with a fixed m, the last five m with a fixed r.
    rows.push_back(i < 5 ? RunRow(p, grid.m1, grid.h) : RunRow(grid.r2, p, grid.h));
  }
  return rows;
}

ReportTexts DrawReport(const Grid& grid, const std::vector<RowRun>& rows,
                       const std::vector<std::vector<double>>& distributions,
                       std::mt19937_64& random) {
  ReportTexts t;
  t.Hfield = grid.h;
  t.Mfield = grid.m1;
  t.Rfield = grid.r2;
  for (std::size_t i = 0; i < 10; ++i) {
    t.Param[i] = grid.param[i];
    // Draws a tick index, not a time, hence the lookup in the same row's clock.
    std::discrete_distribution<std::size_t> reading(distributions[i].begin(),
                                                    distributions[i].end());
    for (std::string& cell : t.Cell[i]) cell = rows[i].clock[reading(random)];
  }
  return t;
}

}  // namespace oberbeck::honest
