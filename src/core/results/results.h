#pragma once
// Processing the student's readings into the physics of the laboratory work: the basic law of
// rotational dynamics M = M_fr + I*eps (table 2, the load's mass varies) and Steiner's theorem
// I = I0 + 4*m0*r^2 (table 1, the weights' distance varies). Plain double arithmetic: these are
// statistics of two-decimal readings, not the bench's bit-exact dynamics.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "report/report.h"
#include "simulation/dynamics.h"
#include "tables/grid_shape.h"

namespace oberbeck::results {

// The bench's constants used by the processing: the bench's own (simulation/dynamics.h) rounded to
// double, each the double nearest to its decimal figure.
inline constexpr double kPulleyRadius = static_cast<double>(bench::kPulleyRadius);  // R, m
inline constexpr double kGravity = static_cast<double>(bench::kGravity);            // g, m/s^2
inline constexpr double kClockResolution = 0.01;  // s, the stopwatch's last digit
static_assert(kPulleyRadius == 0.025 && kGravity == 9.8);

// The values the bench simulates, which the fitted ones are compared with.
inline constexpr double kBenchFriction = static_cast<double>(bench::kFrictionTorque);  // M_fr, N*m
inline constexpr double kBenchFourM0 = static_cast<double>(bench::kFourWeightMasses);  // 4*m0, kg
static_assert(kBenchFriction == 0.003 && kBenchFourM0 == 0.8);
// I0 of Steiner's theorem: the other turning parts' 0,005 plus the weights' own term
// InertiaOfWeights(0) = 0,8*(0,02^2/12 + 0,02^2/16), kg*m^2.
double BenchInertia0();
// The moment of inertia of the cross with its weights at `r`: 0,005 + InertiaOfWeights(r), kg*m^2.
double BenchInertia(double r);

// Student's coefficient for 95 % and n readings (n = 2..5): 12,71 / 4,30 / 3,18 / 2,78.
double StudentCoefficient95(int n);

// A computed value with its standard error or confidence half-width, when there is one.
struct Measured {
  double value = 0.0;
  std::optional<double> error;
};

// One row of a table that has at least one numeric reading.
//
// A reading is a cell whose text StrToFloat reads (decimal comma, blanks around it allowed) and
// whose value is at most 1e150 in magnitude; any other cell is skipped. Each value of the physics
// exists when the inputs of its formula are numbers (same rule) and it comes out finite: a and eps
// need h > 0 and tMean > 0, M needs m as well, I (table 1) needs M and eps. A row enters table 2's
// line with eps and M, table 1's with I and its r.
struct RowResult {
  int table = 1;                                 // 1 or 2
  int row = 1;                                   // 1..5 within its table
  std::string paramText;                         // the row's parameter field as typed (r or m)
  std::array<std::string, kMeasurements> cells;  // the five cell texts as typed
  std::optional<double> r, m, h;  // the row's inputs; empty when their text is not a number
  int n = 0;                      // numeric readings
  double tMean = 0.0;             // mean fall time, s
  std::optional<double> S;        // sample standard deviation, s (n >= 2)
  double dt = 0.0;                // confidence half-width of tMean at 95 %, s
  std::optional<double> a, eps;   // a = 2h/t^2, eps = a/R; need h
  std::optional<double> M;        // M = m*R*(g - a); needs m and h
  std::optional<double> I;        // table 1 only: (M - M_fr)/eps
  std::array<bool, kMeasurements>
      flagged{};             // readings the bench could not have offered (by column): a
                             // zero or negative one always, the others by the path rule
                             // when the row's r, m and h are numbers
  bool pathChecked = false;  // the path rule ran: r, m and h are numbers (else the positive
                             // readings are not checked, which is not the same as in tolerance)
};

// A least-squares line y = slope*x + intercept over `points` points; the standard errors exist
// from 3 points on. There is no line through fewer than 2 points or points of one and the same x.
struct LineFit {
  int points = 0;
  Measured slope;
  Measured intercept;
};

// A fitted value beside the value the bench simulates (for I only when table 2's r is a number).
struct Comparison {
  Measured fitted;
  std::optional<double> bench;
  std::optional<double> deviationPercent;  // (fitted - bench) / bench * 100
};

struct Results {
  std::vector<RowResult> rows;         // table 1's rows, then table 2's, only rows with readings
  std::optional<LineFit> dynamicsFit;  // table 2: M against eps (slope I, intercept M_fr)
  std::optional<LineFit> steinerFit;   // table 1: I against r^2 (slope 4*m0, intercept I0)
  bool frictionFromTable2 = false;     // false: table 1 used M_fr = 0 (table 2 has no line)
  std::optional<Comparison> inertia;   // I (table 2) against the bench's I at table 2's r
                                       // (each of the four exists when its line does)
  std::optional<Comparison> friction;  // M_fr against 0,003
  std::optional<Comparison> fourM0;    // 4*m0 against 0,8
  std::optional<Comparison> inertia0;  // I0 against 0,005 + the weights' own term
  std::optional<double> benchInertia;  // the bench's I at table 2's r, when Rfield is a number
  // Why a line is missing, as the middle of a sentence ("в таблице 2 меньше двух строк с
  // отсчётами"); empty when the line is there or its table has no rows with readings.
  std::string dynamicsFitMissing, steinerFitMissing;
  // What the window tells about the results, one sentence each: every input that is not set or not
  // a number where a row with readings needs it, and every missing line with its real reason.
  std::vector<std::string> notes;
};

// Why a reading is flagged: the stopwatch never shows zero or a negative time, and any other
// flagged reading fails the path rule.
enum class FlagReason { None, NotPositive, Path };
FlagReason FlaggedBecause(const RowResult& row, int column);

// What the path rule lacks for the row: "r", "m", "h" or several of them ("r, h"); "" when it ran.
std::string MissingForCheck(const RowResult& row);

// The value of a typed reading or input as the processing reads it (see RowResult): nothing when
// the text is not a number or its magnitude exceeds 1e150.
std::optional<double> InputNumber(const std::string& text);

// Processes the texts of both tables and the note's fields h, m (table 1) and r (table 2). Never
// throws for any texts, and no value in the results is NaN or infinite.
Results ProcessResults(const ReportTexts& texts);

// The comparison of the fitted line `line` (results/columns.h, fit_line), and the bench's value it
// is compared with (the bench's I only when table 2's r is a number).
const std::optional<Comparison>& FitComparison(const Results& results, int line);
std::optional<double> FitBenchValue(const Results& results, int line);

// The results as the CSV file for spreadsheets: UTF-8 with a byte-order mark, CR LF, ";" between
// fields, decimal comma, at least five significant digits (layout in the header of results/csv).
std::string ResultsCsv(const Results& results);

}  // namespace oberbeck::results
