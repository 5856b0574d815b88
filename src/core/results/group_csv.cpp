// The group summary's CSV. Other programs read it: keep its layout fixed.
//
// The header line, the columns of results/columns.h (group_column) in their order:
//   Файл;Ошибка;Вне допуска;Совпадения;h, м;m (табл. 1), кг;r (табл. 2), м;Строк (табл. 1);
//   Строк (табл. 2);Отсчётов;
//   I (табл. 2), кг·м²;Погрешность I, кг·м²;Отклонение I, %;
//   Mтр (табл. 2), Н·м;Погрешность Mтр, Н·м;Отклонение Mтр, %;
//   4m₀ (табл. 1), кг;Погрешность 4m₀, кг;Отклонение 4m₀, %;
//   I₀ (табл. 1), кг·м²;Погрешность I₀, кг·м²;Отклонение I₀, %;Отметки
// (one line), then one line per report. «Отметки» came later than the others and stands last, so
// that a spreadsheet that reads the columns by their place still finds them where they were. The
// status of a report stands beside its name, so that a spreadsheet shows it beside the name as the
// window does. The fitted values are those of the report's own CSV, to the digit: its fits block's
// Значение, Погрешность and Отклонение, %. Совпадения gives each match with its strength word, the
// strongest first (MatchesText); Отметки names each marked deviation in words (MarksText), empty
// when none is marked.

#include "results/group_csv.h"

#include "results/columns.h"
#include "results/csv.h"
#include "results/verdicts.h"

namespace oberbeck::results {

namespace {

GroupCell Number(const std::optional<double>& value) {
  return {CsvOptional(value), value};
}

GroupCell Count(int count) {
  return {std::to_string(count), count};
}

}  // namespace

const std::vector<std::string>& GroupColumns() {
  static const std::vector<std::string> columns = [] {
    std::vector<std::string> names;
    for (int column = 0; column < group_column::kCount; ++column)
      names.emplace_back(GroupColumnName(column).header);
    return names;
  }();
  return columns;
}

std::vector<GroupCell> GroupLine(const std::vector<ReportSummary>& group, std::size_t index) {
  using namespace group_column;
  const ReportSummary& s = group[index];
  std::vector<GroupCell> line(kCount);
  line[kFile] = {s.file, std::nullopt};
  if (!s.error.empty()) {
    line[kError] = {s.error, std::nullopt};
    return line;
  }
  line[kError] = {AlsoGivenNote(s), std::nullopt};
  line[kFlagged] = {FlaggedText(s), std::nullopt};
  if (s.uncheckedRows == 0 || s.flagged > 0) line[kFlagged].value = s.flagged;
  line[kCopies] = {MatchesText(group, index), std::nullopt};
  line[kMarks] = {MarksText(s.results), std::nullopt};
  line[kH] = Number(s.h);
  line[kM1] = Number(s.m1);
  line[kR2] = Number(s.r2);
  line[kRows1] = Count(s.rows1);
  line[kRows2] = Count(s.rows2);
  line[kReadings] = Count(s.readings);
  for (int fit = 0; fit < fit_line::kCount; ++fit) {
    if (const std::optional<Comparison>& c = FitComparison(s.results, fit)) {
      line[static_cast<std::size_t>(GroupFitColumn(fit, 0))] = Number(c->fitted.value);
      line[static_cast<std::size_t>(GroupFitColumn(fit, 1))] = Number(c->fitted.error);
      line[static_cast<std::size_t>(GroupFitColumn(fit, 2))] = Number(c->deviationPercent);
    }
  }
  return line;
}

std::string GroupCsv(const std::vector<ReportSummary>& group) {
  std::string csv = kCsvByteOrderMark;
  AppendCsvLine(csv, GroupColumns());
  for (std::size_t index = 0; index < group.size(); ++index) {
    std::vector<std::string> fields;
    for (const GroupCell& cell : GroupLine(group, index)) fields.push_back(CsvField(cell.text));
    AppendCsvLine(csv, fields);
  }
  return csv;
}

}  // namespace oberbeck::results
