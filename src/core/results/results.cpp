// The processing of the readings (docs/processing.md explains the physics for teachers).
//
// Choices made where the rules of the processing leave them open:
//  - A reading or an input (r, m, h) is a number when StrToFloat reads its text and the value is at
//    most 1e150 in magnitude (so that no square or sum of them can overflow); any other text is
//    skipped as non-numeric. Negative and zero readings are numbers and count.
//  - Each value of a row is computed when the inputs of its own formula are there: a and eps need
//    h > 0 and tMean > 0 (then a > 0 and eps > 0, so I is defined), M needs m as well, I needs M
//    and eps; a point of table 1's line needs the row's r too. The note's r of table 2 is used only
//    by the check and by the bench's I. A row keeps its statistics of t whatever is missing.
//    a >= g is kept as computed (M <= 0): the bench never produces it, and the check flags such
//    readings.
//  - A fit needs at least 2 points with different x; the standard errors need 3 points.
//  - Table 1 takes M_fr from table 2's line whenever there is one (frictionFromTable2), else 0.
//  - A zero or negative reading is always flagged: the stopwatch never shows one.
//  - The instructor's check repeats the bench's own decision at Stop (RunControl::StopSequence):
//    the reading is offered when h, read as typed in extended precision, satisfies
//    s - 0,05 <= h <= s + 0,05 with s = LoadPathAt(clock, m, InertiaOfWeights(r)), where `clock`
//    is the stopwatch's value at that tick: the previous reading's value plus 0,01 s, stored as a
//    double (a reading of k hundredths is rebuilt so, bit for bit); a reading that is not a whole
//    number of hundredths is taken as it is. Only this rule decides: parameters that the admission
//    would refuse are not flagged on that account. A reading whose path cannot be computed (a
//    division by zero for a negative mass) is not flagged.
//  - Every value is checked to be finite before it is stored: no NaN and no infinity ever leaves.

#include "results/results.h"

#include <cmath>

#include "numbers/decimal_constants.h"
#include "numbers/decimal_text.h"
#include "numbers/errors.h"
#include "numbers/extended.h"
#include "results/columns.h"
#include "results/notes.h"
#include "results/stats.h"
#include "simulation/dynamics.h"
#include "simulation/offer_rule.h"
#include "tables/grid_shape.h"

namespace oberbeck::results {

namespace {

constexpr double kLargestNumber = 1e150;

// The value of a typed text, or nothing when it is not a usable number.
std::optional<Extended> ExtendedNumber(const std::string& text) {
  // StrToFloat needs a digit: an empty cell or a word is skipped without an exception.
  if (text.find_first_of("0123456789") == std::string::npos) return std::nullopt;
  try {
    const Extended value = StrToFloat(text);
    const double stored = StoreDouble(value);
    if (!std::isfinite(stored) || std::fabs(stored) > kLargestNumber) return std::nullopt;
    return value;
  } catch (const Exception&) {  // EConvertError, EOverflow
    return std::nullopt;
  }
}

std::optional<double> Number(const std::string& text) {
  const std::optional<Extended> value = ExtendedNumber(text);
  if (!value) return std::nullopt;
  return StoreDouble(*value);
}

std::optional<double> Finite(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// The stopwatch's value at the tick whose text reads `t`, as RunControl::Timer1Timer computes it
// from the text before: StoreDouble(previous + 0,01), the previous text's value read back.
double BenchClock(double t) {
  const double hundredths = std::nearbyint(t * 100.0);
  if (!(hundredths >= 1.0 && hundredths <= 1e9) || std::fabs(t * 100.0 - hundredths) > 1e-6) {
    return t;
  }
  const auto k = static_cast<long long>(hundredths) - 1;
  std::string digits = std::to_string(k);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  const std::string previousText =
      digits.substr(0, digits.size() - 2) + "," + digits.substr(digits.size() - 2);
  const double previous = StoreDouble(StrToFloat(previousText));
  return StoreDouble(previous + decimal::k0_01);
}

// Whether the bench would have offered `t` for the path `h` (RunControl::StopSequence).
bool BenchOffers(double t, double m, double weightInertia, Extended h) {
  try {
    return OffersReading(h, LoadPathAt(BenchClock(t), m, weightInertia));
  } catch (const Exception&) {  // EZeroDivide, EInvalidOp, EOverflow: no path to compare with
    return true;
  }
}

// The note's fields, read once for all rows.
struct NoteValues {
  std::optional<Extended> hTyped;  // h as the bench compares it at Stop
  std::optional<double> h;
  std::optional<double> m1;  // table 1's m
  std::optional<double> r2;  // table 2's r
};

std::optional<RowResult> ProcessRow(const ReportTexts& texts, const NoteValues& note, int index) {
  RowResult row;
  row.table = TableOfRow(index + 1);
  row.row = RowInTable(index + 1);
  row.paramText = texts.Param[static_cast<std::size_t>(index)];
  row.cells = texts.Cell[static_cast<std::size_t>(index)];

  std::vector<double> values;
  std::array<std::optional<double>, kMeasurements> readings;
  for (int col = 0; col < kMeasurements; ++col) {
    readings[static_cast<std::size_t>(col)] = Number(row.cells[static_cast<std::size_t>(col)]);
    if (readings[static_cast<std::size_t>(col)]) {
      values.push_back(*readings[static_cast<std::size_t>(col)]);
    }
  }
  if (values.empty()) return std::nullopt;

  const Sample sample = MakeSample(values);
  row.n = sample.n;
  row.tMean = sample.mean;
  row.S = sample.S;
  row.dt = sample.dt;

  if (row.table == 1) {
    row.r = Number(row.paramText);
    row.m = note.m1;
  } else {
    row.m = Number(row.paramText);
    row.r = note.r2;
  }
  row.h = note.h;

  // The instructor's check: the stopwatch never shows a zero or negative time; any other reading
  // is checked by the bench's path rule, which needs the row's r, m and h.
  const bool pathKnown = row.r && row.m && row.h;
  row.pathChecked = pathKnown;
  const double weightInertia = row.r ? InertiaOfWeights(*row.r) : 0.0;
  for (int col = 0; col < kMeasurements; ++col) {
    const std::optional<double>& t = readings[static_cast<std::size_t>(col)];
    if (!t) continue;
    row.flagged[static_cast<std::size_t>(col)] =
        !(*t > 0.0) || (pathKnown && !BenchOffers(*t, *row.m, weightInertia, *note.hTyped));
  }

  // The physics, each value as soon as its own inputs are there: a and eps need h and tMean, M
  // needs m as well; I (table 1) follows once M_fr is known.
  if (!row.h || !(*row.h > 0.0) || !(row.tMean > 0.0)) return row;
  const std::optional<double> a = Finite(2.0 * *row.h / (row.tMean * row.tMean));
  const std::optional<double> eps = a ? Finite(*a / kPulleyRadius) : std::nullopt;
  if (!eps || !(*eps > 0.0)) return row;
  row.a = a;
  row.eps = eps;
  if (row.m) row.M = Finite(*row.m * kPulleyRadius * (kGravity - *a));
  return row;
}

Comparison Compare(const Measured& fitted, std::optional<double> bench) {
  Comparison comparison{fitted, bench, std::nullopt};
  if (bench) comparison.deviationPercent = Finite((fitted.value - *bench) / *bench * 100.0);
  return comparison;
}

}  // namespace

std::optional<double> InputNumber(const std::string& text) {
  return Number(text);
}

std::string MissingForCheck(const RowResult& row) {
  std::string missing;
  const std::pair<const std::optional<double>*, const char*> inputs[] = {
      {&row.r, "r"}, {&row.m, "m"}, {&row.h, "h"}};
  for (const auto& [value, name] : inputs) {
    if (*value) continue;
    if (!missing.empty()) missing += ", ";
    missing += name;
  }
  return missing;
}

FlagReason FlaggedBecause(const RowResult& row, int column) {
  const auto k = static_cast<std::size_t>(column);
  if (k >= row.flagged.size() || !row.flagged[k]) return FlagReason::None;
  const std::optional<double> t = Number(row.cells[k]);
  return t && !(*t > 0.0) ? FlagReason::NotPositive : FlagReason::Path;
}

namespace {
constexpr double kOtherPartsInertia = static_cast<double>(bench::kOtherPartsInertia);
static_assert(kOtherPartsInertia == 0.005);
}  // namespace

double BenchInertia0() {
  return kOtherPartsInertia + InertiaOfWeights(0.0);
}

double BenchInertia(double r) {
  return kOtherPartsInertia + InertiaOfWeights(r);
}

const std::optional<Comparison>& FitComparison(const Results& results, int line) {
  switch (line) {
    case fit_line::kInertia:
      return results.inertia;
    case fit_line::kFriction:
      return results.friction;
    case fit_line::kFourM0:
      return results.fourM0;
    default:
      return results.inertia0;
  }
}

std::optional<double> FitBenchValue(const Results& results, int line) {
  switch (line) {
    case fit_line::kInertia:
      return results.benchInertia;
    case fit_line::kFriction:
      return kBenchFriction;
    case fit_line::kFourM0:
      return kBenchFourM0;
    default:
      return BenchInertia0();
  }
}

Results ProcessResults(const ReportTexts& texts) {
  Results results;
  NoteValues note;
  note.hTyped = ExtendedNumber(texts.Hfield);
  if (note.hTyped) note.h = StoreDouble(*note.hTyped);
  note.m1 = Number(texts.Mfield);
  note.r2 = Number(texts.Rfield);
  for (int index = 0; index < kRows; ++index) {
    if (std::optional<RowResult> row = ProcessRow(texts, note, index)) {
      results.rows.push_back(std::move(*row));
    }
  }

  // Table 2: M against eps.
  std::vector<std::pair<double, double>> dynamics;
  for (const RowResult& row : results.rows) {
    if (row.table == 2 && row.eps && row.M) dynamics.emplace_back(*row.eps, *row.M);
  }
  results.dynamicsFit = FitLine(dynamics);
  if (note.r2) results.benchInertia = Finite(BenchInertia(*note.r2));

  double friction = 0.0;
  if (results.dynamicsFit) {
    results.frictionFromTable2 = true;
    friction = results.dynamicsFit->intercept.value;
    results.inertia = Compare(results.dynamicsFit->slope, results.benchInertia);
    results.friction = Compare(results.dynamicsFit->intercept, kBenchFriction);
  }

  // Table 1: I of each row, then I against r^2.
  std::vector<std::pair<double, double>> steiner;
  for (RowResult& row : results.rows) {
    if (row.table != 1 || !row.eps || !row.M) continue;
    row.I = Finite((*row.M - friction) / *row.eps);
    const std::optional<double> rr = row.r ? Finite(*row.r * *row.r) : std::nullopt;
    if (row.I && rr) steiner.emplace_back(*rr, *row.I);
  }
  results.steinerFit = FitLine(steiner);
  if (results.steinerFit) {
    results.fourM0 = Compare(results.steinerFit->slope, kBenchFourM0);
    results.inertia0 = Compare(results.steinerFit->intercept, BenchInertia0());
  }
  ExplainResults(texts, results);
  return results;
}

}  // namespace oberbeck::results
