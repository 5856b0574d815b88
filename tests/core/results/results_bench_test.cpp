// The processing against the bench itself: the bench's own dynamics given back within the
// rounding of two-decimal readings, and the instructor's check against the bench's own decision at
// Stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hand_texts.h"
#include "numbers/double_chars.h"
#include "results/columns.h"
#include "results/csv.h"
#include "results/results.h"
#include "simulation/dynamics.h"
#include "simulation/run_replay.h"

namespace oberbeck::results {
namespace {

// ---- Helpers ----

// A time of `k` hundredths as the stopwatch writes it: 657 -> "6,57".
std::string Hundredths(long long k) {
  std::string digits = std::to_string(k);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits.substr(0, digits.size() - 2) + "," + digits.substr(digits.size() - 2);
}

// `value` with all its digits (shortest round trip) and a decimal comma.
std::string Exact(double value) {
  char buffer[64];
  const auto result = DoubleToChars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

// ---- The bench's own dynamics given back ----
//
// For a row with r, m and h, the bench's load falls with eps = AngularAcceleration(I(r), m) and
// reaches h at t* = sqrt(2h/(eps*R)). With the exact t*, a = 2h/t*^2 = eps*R and
//   M = m*R*(g - a) = m*g*R - m*R^2*eps = M_fr + (I0 + I(r))*eps
// (the bench's equation of motion), so table 2's line is exactly M_fr + I*eps, and table 1's
// I = (M - M_fr)/eps = 0,005 + InertiaOfWeights(r) = I0 + 4*m0*r^2: the processing gives back the
// bench's values up to the arithmetic's rounding. A student's reading is t* rounded to the
// hundredth, off by at most 0,005 s; the readings here are the five ticks k-2 .. k+2 around
// k = round(100*t*), whose mean is k/100.
//
// The tolerance is derived from that rounding: a fitted value p depends on the ten rows' mean
// times; each mean is off by at most 0,005 s, so to first order |p - p*| <= sum_i |dp/dt_i|*0,005.
// Each term is measured by moving row i's time alone by +-0,005 s from t* (the larger of the two
// changes, which also holds the second-order term of that row); the sum is the worst case of all
// the rows' roundings together.

constexpr double kRounding = 0.005;

struct Grid {
  double m1;  // Mfield: the load of table 1
  double r2;  // Rfield: the weights' distance in table 2
  double h;
};

const double kValues[] = {0.05, 0.1, 0.15, 0.2, 0.25};

double ExactTime(double r, double m, double h) {
  const double eps = AngularAcceleration(InertiaOfWeights(r), m);
  return std::sqrt(2.0 * h / (eps * kPulleyRadius));
}

// The texts with each row's mean time given by `times` (ten values), as one exact reading, or,
// when `ticks` is set, as the five stopwatch readings around the rounded time.
ReportTexts GridTexts(const Grid& g, const std::vector<double>& times, bool ticks) {
  ReportTexts t;
  for (int i = 0; i < 10; ++i) {
    t.Param[static_cast<std::size_t>(i)] = Exact(kValues[i % 5]);
    auto& cells = t.Cell[static_cast<std::size_t>(i)];
    if (ticks) {
      const auto k = static_cast<long long>(std::llround(times[static_cast<std::size_t>(i)] * 100));
      for (int j = 0; j < 5; ++j) cells[static_cast<std::size_t>(j)] = Hundredths(k - 2 + j);
    } else {
      cells = {Exact(times[static_cast<std::size_t>(i)]), "", "", "", ""};
    }
  }
  t.Hfield = Exact(g.h);
  t.Mfield = Exact(g.m1);
  t.Rfield = Exact(g.r2);
  return t;
}

std::vector<double> ExactTimes(const Grid& g) {
  std::vector<double> times;
  for (int i = 0; i < 5; ++i) times.push_back(ExactTime(kValues[i], g.m1, g.h));
  for (int i = 0; i < 5; ++i) times.push_back(ExactTime(g.r2, kValues[i], g.h));
  return times;
}

// The four fitted values in a fixed order: I, M_fr, 4*m0, I0.
std::vector<double> Fitted(const Results& r) {
  EXPECT_TRUE(r.dynamicsFit && r.steinerFit);
  if (!r.dynamicsFit || !r.steinerFit) return {0, 0, 0, 0};
  return {r.dynamicsFit->slope.value, r.dynamicsFit->intercept.value, r.steinerFit->slope.value,
          r.steinerFit->intercept.value};
}

std::vector<double> BenchValues(const Grid& g) {
  return {BenchInertia(g.r2), kBenchFriction, kBenchFourM0, BenchInertia0()};
}

const char* const kNames[] = {"I", "M_fr", "4m0", "I0"};

class BenchDynamics : public testing::TestWithParam<Grid> {};

TEST_P(BenchDynamics, ExactTimesGiveTheBenchValues) {
  const Grid& g = GetParam();
  const Results r = ProcessResults(GridTexts(g, ExactTimes(g), false));
  const std::vector<double> fitted = Fitted(r);
  const std::vector<double> bench = BenchValues(g);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(fitted[k], bench[k], 1e-9 * bench[k]) << kNames[k];
  }
}

TEST_P(BenchDynamics, TwoDecimalReadingsGiveTheBenchValuesWithinTheirRounding) {
  const Grid& g = GetParam();
  const std::vector<double> exact = ExactTimes(g);
  const std::vector<double> atExact = Fitted(ProcessResults(GridTexts(g, exact, false)));
  // The derived tolerance of each value.
  std::vector<double> tolerance(4, 0.0);
  for (std::size_t i = 0; i < 10; ++i) {
    std::vector<double> change(4, 0.0);
    for (const double sign : {-1.0, 1.0}) {
      std::vector<double> moved = exact;
      moved[i] += sign * kRounding;
      const std::vector<double> p = Fitted(ProcessResults(GridTexts(g, moved, false)));
      for (int k = 0; k < 4; ++k) change[k] = std::max(change[k], std::fabs(p[k] - atExact[k]));
    }
    for (int k = 0; k < 4; ++k) tolerance[k] += change[k];
  }
  const Results r = ProcessResults(GridTexts(g, exact, true));
  const std::vector<double> fitted = Fitted(r);
  const std::vector<double> bench = BenchValues(g);
  for (int k = 0; k < 4; ++k) {
    EXPECT_LE(std::fabs(fitted[k] - bench[k]), tolerance[k])
        << kNames[k] << ": fitted " << fitted[k] << ", bench " << bench[k];
    // The tolerance is that of the readings, not a loose one: a few per cent of the value at most
    // (M_fr, a small intercept, is the least certain).
    EXPECT_LT(tolerance[k], (k == 1 ? 0.15 : 0.05) * bench[k]) << kNames[k];
    // At h = 0,40 m it stays within the limit the summary marks deviations by (results/columns.h,
    // the figures docs/processing.md gives): a deviation past it is not the rounding's.
    if (g.h == 0.40) {
      EXPECT_LE(tolerance[k] / bench[k] * 100, FitName(k).roundingLimitPercent) << kNames[k];
    }
    if (std::getenv("OBERBECK_PRINT_TOLERANCES")) {
      std::printf("%s: bench %.6g fitted %.6g deviation %.3g tolerance %.3g (%.2f %%)\n", kNames[k],
                  bench[k], fitted[k], fitted[k] - bench[k], tolerance[k],
                  tolerance[k] / bench[k] * 100);
    }
  }
  // The ticks around t* are all readings the bench offers: nothing is flagged.
  for (const RowResult& row : r.rows) {
    EXPECT_EQ(row.n, 5);
    for (const bool f : row.flagged) EXPECT_FALSE(f) << row.table << "." << row.row;
  }
  // The deviations the window shows are those of the values.
  ASSERT_TRUE(r.inertia && r.friction && r.fourM0 && r.inertia0);
  EXPECT_NEAR(*r.fourM0->deviationPercent, (fitted[2] - 0.8) / 0.8 * 100, 1e-9);
}

std::vector<Grid> Grids() {
  std::vector<Grid> grids;
  for (const double m1 : kValues) {
    for (const double r2 : kValues) grids.push_back({m1, r2, 0.40});
  }
  grids.push_back({0.05, 0.25, 0.45});  // the slowest falls
  grids.push_back({0.25, 0.05, 0.10});  // the shortest times
  return grids;
}

INSTANTIATE_TEST_SUITE_P(Grids, BenchDynamics, testing::ValuesIn(Grids()),
                         [](const testing::TestParamInfo<Grid>& info) {
                           const Grid& g = info.param;
                           return "m" + std::to_string(std::lround(g.m1 * 100)) + "_r" +
                                  std::to_string(std::lround(g.r2 * 100)) + "_h" +
                                  std::to_string(std::lround(g.h * 100));
                         });

// ---- The instructor's check against the bench's own decision ----

struct CheckCase {
  const char* r;
  const char* m;
  const char* h;
};

class BenchCheck : public testing::TestWithParam<CheckCase> {};

// For every tick of a real run (RunControl's own Timer1Timer), a stop there (RunControl's own
// StopSequence, on a copy of the state) offers the reading exactly when the processing does not
// flag it, in table 1 and in table 2.
TEST_P(BenchCheck, FlagsExactlyTheReadingsTheBenchDoesNotOffer) {
  const CheckCase& c = GetParam();
  const std::vector<TickDecision> run =
      ReplayRun(c.r, c.m, c.h, [n = 0](const TickDecision&) mutable { return ++n < 2500; });
  ASSERT_EQ(run.size(), 2500u);

  ReportTexts t;
  t.Param[0] = c.r;
  t.Param[5] = c.m;
  t.Hfield = c.h;
  t.Mfield = c.m;
  t.Rfield = c.r;
  int offered = 0;
  int flagged = 0;
  for (std::size_t tick = 1; tick <= run.size(); ++tick) {
    const TickDecision& bench = run[tick - 1];
    ASSERT_EQ(bench.clock, Hundredths(static_cast<long long>(tick)));
    t.Cell[0] = {bench.clock, "", "", "", ""};
    t.Cell[5] = {"", "", "", "", bench.clock};
    const Results r = ProcessResults(t);
    EXPECT_EQ(FindRow(r, 1, 1)->flagged[0], !bench.offered) << bench.clock;
    EXPECT_EQ(FindRow(r, 2, 1)->flagged[4], !bench.offered) << bench.clock;
    offered += bench.offered;
    flagged += FindRow(r, 1, 1)->flagged[0];
  }
  EXPECT_GT(offered, 10);
  EXPECT_GT(flagged, 10);
}

INSTANTIATE_TEST_SUITE_P(Runs, BenchCheck,
                         testing::Values(CheckCase{"0,1", "0,050", "0,40"},
                                         CheckCase{"0,02", "0,3", "0,45"},
                                         CheckCase{"0,25", "0,05", "0,1"},
                                         CheckCase{"0,17", "0,1", "0,05"},
                                         CheckCase{"0,1", "0,050", "0"}));

TEST(Check, AReadingFarFromThePathIsFlaggedAndStillCounts) {
  // r = 0,1, m = 0,05, h = 0,40: the bench offers 6,30 .. 7,13 (run_control_test's StopOffer).
  ReportTexts t;
  t.Param[0] = "0,1";
  t.Cell[0] = {"6,29", "6,30", "7,13", "7,14", "  6,50 "};
  t.Hfield = "0,40";
  t.Mfield = "0,050";
  const Results r = ProcessResults(t);
  EXPECT_EQ(r.rows[0].flagged, (std::array<bool, 5>{true, false, false, true, false}));
  EXPECT_EQ(r.rows[0].n, 5);
  EXPECT_NEAR(r.rows[0].tMean, (6.29 + 6.30 + 7.13 + 7.14 + 6.50) / 5, 1e-12);
  const std::string csv = ResultsCsv(r);
  EXPECT_NE(csv.find(";1 4\r\n"), std::string::npos) << csv;
}

TEST(Check, ReadingsOfOtherFormsAreCheckedAtTheirValue) {
  ReportTexts t;
  t.Param[0] = "0,1";
  // "6,3" is the stopwatch's 6,30; "0,65E1" is 6,5.
  t.Cell[0] = {"6,3", "6,2", "7,2", "1E1", "0,65E1"};
  t.Hfield = "0,40";
  t.Mfield = "0,050";
  const Results r = ProcessResults(t);
  EXPECT_EQ(r.rows[0].flagged, (std::array<bool, 5>{false, true, true, true, false}));
}

}  // namespace
}  // namespace oberbeck::results
