// The group summary's CSV. Other programs read it: keep its layout fixed.
//
// The header line
//   Файл;h, м;m (табл. 1), кг;r (табл. 2), м;Строк (табл. 1);Строк (табл. 2);Отсчётов;Вне допуска;
//   I (табл. 2), кг·м²;Погрешность I, кг·м²;Отклонение I, %;
//   Mтр (табл. 2), Н·м;Погрешность Mтр, Н·м;Отклонение Mтр, %;
//   4m₀ (табл. 1), кг;Погрешность 4m₀, кг;Отклонение 4m₀, %;
//   I₀ (табл. 1), кг·м²;Погрешность I₀, кг·м²;Отклонение I₀, %;
//   Совпадения;Ошибка
// (one line), then one line per report. The fitted values are those of the report's own CSV, to
// the digit: its fits block's Значение, Погрешность and Отклонение, %.

#include "results/group_csv.h"

#include "results/csv.h"

namespace oberbeck::results {

namespace {

GroupCell Number(const std::optional<double>& value) {
  return {CsvOptional(value), value};
}

GroupCell Count(int count) {
  return {std::to_string(count), count};
}

void AppendComparison(std::vector<GroupCell>& line, const std::optional<Comparison>& c) {
  if (c) {
    line.insert(line.end(),
                {Number(c->fitted.value), Number(c->fitted.error), Number(c->deviationPercent)});
  } else {
    line.insert(line.end(), {GroupCell{}, GroupCell{}, GroupCell{}});
  }
}

}  // namespace

const std::vector<std::string>& GroupColumns() {
  static const std::vector<std::string> columns = {"Файл",
                                                   "h, м",
                                                   "m (табл. 1), кг",
                                                   "r (табл. 2), м",
                                                   "Строк (табл. 1)",
                                                   "Строк (табл. 2)",
                                                   "Отсчётов",
                                                   "Вне допуска",
                                                   "I (табл. 2), кг·м²",
                                                   "Погрешность I, кг·м²",
                                                   "Отклонение I, %",
                                                   "Mтр (табл. 2), Н·м",
                                                   "Погрешность Mтр, Н·м",
                                                   "Отклонение Mтр, %",
                                                   "4m₀ (табл. 1), кг",
                                                   "Погрешность 4m₀, кг",
                                                   "Отклонение 4m₀, %",
                                                   "I₀ (табл. 1), кг·м²",
                                                   "Погрешность I₀, кг·м²",
                                                   "Отклонение I₀, %",
                                                   "Совпадения",
                                                   "Ошибка"};
  return columns;
}

std::vector<GroupCell> GroupLine(const std::vector<ReportSummary>& group, std::size_t index) {
  const ReportSummary& s = group[index];
  std::vector<GroupCell> line = {{s.file, std::nullopt}};
  if (!s.error.empty()) {
    line.resize(GroupColumns().size() - 1);
    line.push_back({s.error, std::nullopt});
    return line;
  }
  line.insert(line.end(), {Number(s.h), Number(s.m1), Number(s.r2), Count(s.rows1), Count(s.rows2),
                           Count(s.readings), Count(s.flagged)});
  AppendComparison(line, s.results.inertia);
  AppendComparison(line, s.results.friction);
  AppendComparison(line, s.results.fourM0);
  AppendComparison(line, s.results.inertia0);
  line.push_back({CopiesText(group, index), std::nullopt});
  line.push_back({});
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
