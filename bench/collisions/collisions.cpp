// How often two honest students' reports would be listed as copies of each other by chance.
//
// The bench is run with its own run control (RunControl: the stopwatch, the path from the dynamics,
// and the offer at Stop), once per row's r, m and h, stopping at every tick in turn; that gives,
// for every stopwatch reading, whether the bench offers it. A student is then modelled so: a run's
// clock advances 0,01 s per 10 ms tick, in step with real time; the student presses «Стоп» at the
// moment the load's marker passes h plus a human error drawn from a normal distribution of spread
// sigma (mean 0); the reading is the stopwatch's value at that moment; a reading the bench does not
// offer is run again. Every student of a group uses the same r, m and h (the worst case: a teacher
// who gives the whole group one set of values); five readings a row, ten rows.
//
// Per sigma: the exact chance that two honest reports share a copied row under the rule of the
// summary (same table and parameter, at least three of five cells the same), from the distribution
// of one reading over the offered ticks, and that they share two rows or more; and a simulation of
// whole groups whose reports go through the summary's own FindCopiedRows, which must agree with
// it.
//
// Usage: oberbeck_collisions [groups [group size]]   (defaults 2000 and 25)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "honest_model.h"
#include "report/report.h"
#include "results/group_summary.h"

namespace {

using namespace oberbeck;
using namespace oberbeck::honest;

double Binomial(int n, int k) {
  double c = 1.0;
  for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  const int groups = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int groupSize = argc > 2 ? std::atoi(argv[2]) : 25;
  // The program's own defaults for h, m (table 1) and r (table 2), and five usual values a table.
  const Grid grid = DefaultGrid("0,40");
  const std::vector<RowRun> rows = RunGrid(grid);
  std::printf("h = %s, table 1: m = %s, table 2: r = %s; %d groups of %d students per sigma\n",
              grid.h.c_str(), grid.m1.c_str(), grid.r2.c_str(), groups, groupSize);
  for (int i = 0; i < 10; ++i) {
    const RowRun& row = rows[static_cast<std::size_t>(i)];
    const auto first =
        std::find(row.offered.begin(), row.offered.end(), true) - row.offered.begin();
    const auto count = std::count(row.offered.begin(), row.offered.end(), true);
    std::printf("  row %2d: crossing %.3f s, offered %s .. %s (%ld readings)\n", i + 1,
                row.crossing, row.clock[static_cast<std::size_t>(first)].c_str(),
                row.clock[static_cast<std::size_t>(first + count - 1)].c_str(),
                static_cast<long>(count));
  }
  std::printf(
      "\nsigma, s | one cell equal | row copied | report pair | pairs in a group: exact, "
      "simulated | pair with >= 2 rows | such pairs in a group: exact, simulated | of the copied "
      "rows, 3 / 4 / 5 cells equal\n");
  const int pairsInGroup = groupSize * (groupSize - 1) / 2;
  for (const double sigma : {0.02, 0.03, 0.05, 0.1, 0.2}) {
    // Exact: per row, q = sum p_k^2; a row is copied when >= 3 of its 5 cells agree.
    double pairNone = 1.0;  // no row copied
    double pairOne = 0.0;   // exactly one row copied
    double meanQ = 0.0;
    double meanRow = 0.0;
    double equalCells[6] = {};  // the chance of a row copied with j cells equal, summed over rows
    std::vector<std::vector<double>> dist;
    for (const RowRun& row : rows) {
      dist.push_back(ReadingDistribution(row, sigma));
      double q = 0.0;
      for (const double x : dist.back()) q += x * x;
      double copied = 0.0;
      for (int j = results::kCopiedCells; j <= 5; ++j) {
        const double chance = Binomial(5, j) * std::pow(q, j) * std::pow(1.0 - q, 5 - j);
        copied += chance;
        equalCells[j] += chance;
      }
      pairOne = pairOne * (1.0 - copied) + pairNone * copied;
      pairNone *= 1.0 - copied;
      meanQ += q / 10.0;
      meanRow += copied / 10.0;
    }
    const double pair = 1.0 - pairNone;
    const double pairTwo = 1.0 - pairNone - pairOne;

    // Simulated: whole groups through the summary's own rule.
    std::mt19937_64 random(20261217);
    long long pairsFound = 0;
    long long pairsTwoRows = 0;
    for (int g = 0; g < groups; ++g) {
      std::vector<results::ReportSummary> group(static_cast<std::size_t>(groupSize));
      for (int s = 0; s < groupSize; ++s) {
        ReportTexts& t = group[static_cast<std::size_t>(s)].texts;
        t.Hfield = grid.h;
        t.Mfield = grid.m1;
        t.Rfield = grid.r2;
        for (std::size_t i = 0; i < 10; ++i) {
          t.Param[i] = grid.param[i];
          std::discrete_distribution<std::size_t> reading(dist[i].begin(), dist[i].end());
          for (std::string& cell : t.Cell[i]) cell = rows[i].clock[reading(random)];
        }
      }
      results::FindCopiedRows(group);
      for (std::size_t s = 0; s < group.size(); ++s) {
        const std::vector<results::CopiedRow>& copies = group[s].copies;
        for (std::size_t c = 0; c < copies.size(); ++c) {
          if (copies[c].other <= s || (c > 0 && copies[c - 1].other == copies[c].other)) continue;
          ++pairsFound;
          if (c + 1 < copies.size() && copies[c + 1].other == copies[c].other) ++pairsTwoRows;
        }
      }
    }
    const double allCopied = equalCells[3] + equalCells[4] + equalCells[5];
    std::printf(
        "%8.2f | %14.4f | %10.2e | %11.2e | %8.3f %9.3f | %18.2e | %8.4f %9.4f | %.4f %.4f %.2e\n",
        sigma, meanQ, meanRow, pair, pair * pairsInGroup, static_cast<double>(pairsFound) / groups,
        pairTwo, pairTwo * pairsInGroup, static_cast<double>(pairsTwoRows) / groups,
        equalCells[3] / allCopied, equalCells[4] / allCopied, equalCells[5] / allCopied);
  }
  return 0;
}
