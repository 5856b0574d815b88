// The group's summary (group_summary.h). The copied rows are found by sorting every row of every
// report by its table and parameter text and comparing only rows that agree in both.

#include "results/group_summary.h"

#include <algorithm>
#include <exception>
#include <map>
#include <tuple>
#include <utility>

#include "report/report_reader.h"
#include "tables/grid_shape.h"

namespace oberbeck::results {

namespace {

// A row of the grid: which report, and its index 0..9 in the report's grid (row index + 1).
struct RowRef {
  std::size_t report;
  int index;
};

int SameCells(const std::array<std::string, 5>& a, const std::array<std::string, 5>& b) {
  int same = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (!a[k].empty() && a[k] == b[k]) ++same;
  }
  return same;
}

}  // namespace

ReportSummary SummariseReport(const std::string& file, const ReportTexts& texts) {
  ReportSummary summary;
  summary.file = file;
  summary.texts = texts;
  summary.results = ProcessResults(texts);
  summary.h = InputNumber(texts.Hfield);
  summary.m1 = InputNumber(texts.Mfield);
  summary.r2 = InputNumber(texts.Rfield);
  for (const RowResult& row : summary.results.rows) {
    ++(row.table == 1 ? summary.rows1 : summary.rows2);
    summary.readings += row.n;
    summary.flagged += static_cast<int>(std::count(row.flagged.begin(), row.flagged.end(), true));
  }
  return summary;
}

ReportSummary UnreadReport(const std::string& file, const std::string& error) {
  ReportSummary summary;
  summary.file = file;
  summary.error = error;
  return summary;
}

void FindCopiedRows(std::vector<ReportSummary>& group) {
  std::map<std::pair<int, std::string>, std::vector<RowRef>> byParameter;
  for (std::size_t report = 0; report < group.size(); ++report) {
    group[report].copies.clear();
    if (!group[report].error.empty()) continue;
    for (int index = 0; index < kRows; ++index) {
      byParameter[{TableOfRow(index + 1),
                   group[report].texts.Param[static_cast<std::size_t>(index)]}]
          .push_back({report, index});
    }
  }
  for (const auto& [key, rows] : byParameter) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      for (std::size_t j = i + 1; j < rows.size(); ++j) {
        const RowRef& a = rows[i];
        const RowRef& b = rows[j];
        if (a.report == b.report) continue;
        const auto& cellsA = group[a.report].texts.Cell[static_cast<std::size_t>(a.index)];
        const auto& cellsB = group[b.report].texts.Cell[static_cast<std::size_t>(b.index)];
        if (SameCells(cellsA, cellsB) < kCopiedCells) continue;
        const int rowA = RowInTable(a.index + 1);
        const int rowB = RowInTable(b.index + 1);
        group[a.report].copies.push_back({b.report, key.first, rowB, rowA});
        group[b.report].copies.push_back({a.report, key.first, rowA, rowB});
      }
    }
  }
  for (ReportSummary& summary : group) {
    std::sort(summary.copies.begin(), summary.copies.end(),
              [](const CopiedRow& x, const CopiedRow& y) {
                return std::tie(x.other, x.table, x.otherRow, x.row) <
                       std::tie(y.other, y.table, y.otherRow, y.row);
              });
  }
}

std::vector<ReportSummary> SummariseGroup(const std::vector<std::string>& files) {
  std::vector<ReportSummary> group;
  group.reserve(files.size());
  for (const std::string& file : files) {
    try {
      group.push_back(SummariseReport(file, ReadReportFile(file)));
    } catch (const std::exception& error) {  // EReportFormat, or memory running out
      group.push_back(UnreadReport(file, error.what()));
    }
  }
  FindCopiedRows(group);
  return group;
}

std::string CopiesText(const std::vector<ReportSummary>& group, std::size_t index) {
  std::string text;
  for (const CopiedRow& copy : group[index].copies) {
    if (!text.empty()) text += "; ";
    text += group[copy.other].file;
    text += ": табл. ";
    text += std::to_string(copy.table);
    text += ", строка ";
    text += std::to_string(copy.otherRow);
  }
  return text;
}

}  // namespace oberbeck::results
