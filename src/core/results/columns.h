#pragma once
// The processing's columns, named once: the processed rows' columns, the four fitted lines and the
// group summary's columns, each with its Russian header as the CSV files and the windows show it.
// The CSV writers, the windows' models and the saved page take their names from here, so that a
// file and a window cannot name a column differently or put it elsewhere.

#include <string_view>

#include "results/results.h"
#include "tables/grid_shape.h"

namespace oberbeck::results {

// A column's header (the CSV's header line, the window's table) and what it means (a tooltip).
struct ColumnName {
  std::string_view header;
  std::string_view meaning;
};

// The processed rows: a report's CSV (its first block) and the processing window's rows table.
namespace row_column {
enum Column : int {
  kTable,
  kRow,
  kR,
  kM,
  kH,
  kN,
  kT1,  // kT1 .. kT1 + kMeasurements - 1: the readings as typed
  kTMean = kT1 + kMeasurements,
  kS,
  kDt,
  kA,
  kEps,
  kMoment,
  kInertia,
  kFlagged,
  kCount
};
}  // namespace row_column
const ColumnName& RowColumnName(int column);

// The four fitted lines: the CSV's second block, the window's table of lines, the group's columns.
namespace fit_line {
enum Line : int { kInertia, kFriction, kFourM0, kInertia0, kCount };
}  // namespace fit_line

struct FitLineName {
  std::string_view name;     // "I (табл. 2), кг·м²"
  std::string_view symbol;   // "I": the group's "Погрешность I, кг·м²"
  std::string_view unit;     // "кг·м²"
  std::string_view meaning;  // what the value is, for a tooltip
  // How far the fitted value may stray from the bench's by the stopwatch's rounding alone, in %:
  // the worst case of every row's ±0,005 s at h = 0,40 m over the bench's range of r and m, rounded
  // up (the processing's tests derive it from the bench's own dynamics, 1,52 / 12,96 / 2,23 /
  // 3,87 %, and hold it below this figure). A larger deviation comes from the readings or the
  // fields r, m, h.
  double roundingLimitPercent;
};
const FitLineName& FitName(int line);

// Whether the line's deviation from the bench is larger than its rounding limit (the group's mark
// asks more: results/verdicts.h, JudgeDeviation).
bool BeyondRoundingLimit(const std::optional<Comparison>& comparison, int line);

// The headers of the fits block in a report's CSV and of the fits table in the window.
inline constexpr std::string_view kFitCsvColumns[] = {"Величина", "Значение", "Погрешность",
                                                      "Установка", "Отклонение, %"};
inline constexpr std::string_view kFitWindowColumns[] = {"Величина", "Получено ± погрешность",
                                                         "Установка", "Отклонение"};

// The group summary: its CSV and its window, in this order. The status of a report (why it was not
// read, its readings out of tolerance, its rows shared with other reports, its marked deviations)
// stands beside its name,
// so that it stays in view with the name; the values follow.
namespace group_column {
enum Column : int {
  kFile,
  kError,
  kFlagged,
  kCopies,
  kH,
  kM1,
  kR2,
  kRows1,
  kRows2,
  kReadings,
  kFits,  // each fitted line's value, error and deviation: GroupFitColumn
  kMarks = kFits + 3 * fit_line::kCount,  // last: added after the layout was first published
  kCount
};
}  // namespace group_column
const ColumnName& GroupColumnName(int column);

// The group's column of a line's fitted value (part 0), its error (1) or its deviation in % (2).
constexpr int GroupFitColumn(int line, int part) {
  return group_column::kFits + 3 * line + part;
}

}  // namespace oberbeck::results
