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

void AppendComparison(std::vector<std::string>& fields, const std::optional<Comparison>& c) {
  if (c) {
    fields.insert(fields.end(), {CsvNumber(c->fitted.value), CsvOptional(c->fitted.error),
                                 CsvNumber(c->deviationPercent)});
  } else {
    fields.insert(fields.end(), {"", "", ""});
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

std::vector<std::string> GroupLineFields(const std::vector<ReportSummary>& group,
                                         std::size_t index) {
  const ReportSummary& s = group[index];
  std::vector<std::string> fields = {CsvField(s.file)};
  if (!s.error.empty()) {
    fields.resize(GroupColumns().size() - 1);
    fields.push_back(CsvField(s.error));
    return fields;
  }
  fields.insert(fields.end(),
                {CsvOptional(s.h), CsvOptional(s.m1), CsvOptional(s.r2), std::to_string(s.rows1),
                 std::to_string(s.rows2), std::to_string(s.readings), std::to_string(s.flagged)});
  AppendComparison(fields, s.results.inertia);
  AppendComparison(fields, s.results.friction);
  AppendComparison(fields, s.results.fourM0);
  AppendComparison(fields, s.results.inertia0);
  fields.push_back(CsvField(CopiesText(group, index)));
  fields.push_back("");
  return fields;
}

std::string GroupCsv(const std::vector<ReportSummary>& group) {
  std::string csv = kCsvByteOrderMark;
  AppendCsvLine(csv, GroupColumns());
  for (std::size_t index = 0; index < group.size(); ++index) {
    AppendCsvLine(csv, GroupLineFields(group, index));
  }
  return csv;
}

}  // namespace oberbeck::results
