// The group's summary (group_summary.h). The copied rows are found by sorting every row of every
// report by its table and parameter text and comparing only rows that agree in both.

#include "results/group_summary.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>

#include "files/file_identity.h"
#include "report/report_reader.h"
#include "results/stats.h"
#include "tables/grid_shape.h"

namespace oberbeck::results {

namespace {

// A row of the grid: which report, and its index 0..9 in the report's grid (row index + 1).
struct RowRef {
  std::size_t report;
  int index;
};

// The file that `file` (UTF-8) names, to tell one file given twice: the file's own identity
// (device and inode, or volume and file index: hard links and symbolic links share it); else its
// canonical path (links, "." and ".." resolved), or the name as given when it cannot be resolved (a
// missing file). Each name is resolved once, so that a large group costs no more than a few calls
// of the system a file.
std::string FileIdentity(const std::string& file) {
  // The prefixes keep the two kinds of key apart, so an identity never equals another file's path.
  if (const std::optional<std::string> identity = FileIdentityOf(file)) return "file " + *identity;
  std::error_code error;
  // The error_code overload reports a missing file without throwing, and the u8string makes the
  // path read the name as UTF-8 whatever the system's narrow encoding.
  const std::filesystem::path canonical = std::filesystem::canonical(
      std::filesystem::path(std::u8string(file.begin(), file.end())), error);
  if (error) return "name " + file;
  const std::u8string text = canonical.u8string();
  return "name " + std::string(text.begin(), text.end());
}

using Cells = std::array<std::string, kMeasurements>;

// Compares cell by cell in place, as text: "1,20" and "1,2" differ. Two empty cells don't count,
// or sparsely filled rows would look copied.
int SameCells(const Cells& a, const Cells& b) {
  int same = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (!a[k].empty() && a[k] == b[k]) ++same;
  }
  return same;
}

// The readings of a row's cells (as the processing reads them).
std::vector<double> Readings(const Cells& cells) {
  std::vector<double> values;
  for (const std::string& cell : cells)
    if (const std::optional<double> value = InputNumber(cell)) values.push_back(*value);
  return values;
}

// The spread of two rows together: their sample variances pooled by their degrees of freedom.
double PooledSpread(const Cells& a, const Cells& b) {
  double squares = 0.0;
  int freedom = 0;
  for (const Cells* cells : {&a, &b}) {
    const std::vector<double> values = Readings(*cells);
    const Sample sample = MakeSample(values);
    if (!sample.S) continue;
    // S²·(n − 1) gives back the row's sum of squared deviations. S = 0.1 with n = 5 and S = 0.2
    // with n = 3 add 0.04 + 0.08 = 0.12 over 6 degrees of freedom, a pooled spread of about 0.141.
    squares += *sample.S * *sample.S * (sample.n - 1);
    freedom += sample.n - 1;
  }
  // Zero also stands for "neither row has a spread", which avoids dividing by zero.
  return freedom > 0 ? std::sqrt(squares / freedom) : 0.0;
}

// How many cells both rows fill: the most that can be equal.
int FilledPairs(const Cells& a, const Cells& b) {
  int filled = 0;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (!a[k].empty() && !b[k].empty()) ++filled;
  return filled;
}

// `copy.other` is an index, so `group` must be in the same order as when FindCopiedRows filled the
// copies.
std::string CopyText(const std::vector<ReportSummary>& group, const CopiedRow& copy) {
  const std::string table = "табл. " + std::to_string(copy.table) + ", строка ";
  return table + std::to_string(copy.row) + " = " + group[copy.other].file + ": " + table +
         std::to_string(copy.otherRow) + ", " + std::to_string(copy.sameCells) + " из " +
         std::to_string(kMeasurements);
}

}  // namespace

// Leaves `copies`, `sameTexts` and `rowPairsCompared` at their defaults, since they depend on the
// whole group; FindCopiedRows fills them later.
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
    if (!row.pathChecked) ++summary.uncheckedRows;
  }
  return summary;
}

// `error` must not be empty: FindCopiedRows tells an unread report from a read one by that text
// alone.
ReportSummary UnreadReport(const std::string& file, const std::string& error) {
  ReportSummary summary;
  summary.file = file;
  summary.error = error;
  return summary;
}

// Works in passes: group the rows by table and parameter text, count the comparable pairs, judge
// each pair, sort the matches, then compare whole reports. The old lists are cleared first, so a
// repeated call doesn't double them.
void FindCopiedRows(std::vector<ReportSummary>& group) {
  std::map<std::pair<int, std::string>, std::vector<RowRef>> byParameter;
  for (std::size_t report = 0; report < group.size(); ++report) {
    group[report].copies.clear();
    group[report].sameTexts.clear();
    // An unread report holds only empty texts; its rows would match nothing but would still raise
    // the number of pairs and so every expectation.
    if (!group[report].error.empty()) continue;
    for (int index = 0; index < kRows; ++index) {
      byParameter[{TableOfRow(index + 1),
                   group[report].texts.Param[static_cast<std::size_t>(index)]}]
          .push_back({report, index});
    }
  }
  // The row pairs compared: the chance of a match is taken over all of them.
  long long compared = 0;
  // Needs its own pass, because each expectation below uses the final total. A key with two rows
  // of report A and one of report B has three pairs, of which two count: A's own two rows aren't
  // compared with each other.
  for (const auto& [key, rows] : byParameter) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = i + 1; j < rows.size(); ++j)
        if (rows[i].report != rows[j].report) ++compared;
  }
  for (ReportSummary& summary : group) summary.rowPairsCompared = static_cast<int>(compared);
  for (const auto& [key, rows] : byParameter) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      for (std::size_t j = i + 1; j < rows.size(); ++j) {
        const RowRef& a = rows[i];
        const RowRef& b = rows[j];
        if (a.report == b.report) continue;
        const auto& cellsA = group[a.report].texts.Cell[static_cast<std::size_t>(a.index)];
        const auto& cellsB = group[b.report].texts.Cell[static_cast<std::size_t>(b.index)];
        const int same = SameCells(cellsA, cellsB);
        if (same < kCopiedCells) continue;
        const int rowA = RowInTable(a.index + 1);
        const int rowB = RowInTable(b.index + 1);
        // Chance that one cell agrees by accident, given how widely these two rows scatter.
        const double q = ChanceOfEqualCell(PooledSpread(cellsA, cellsB));
        // Chance for one pair times the number of pairs: with 300 pairs and a chance of 0.0001 the
        // group would show 0.03 such matches by accident.
        const double expected = static_cast<double>(compared) *
                                ChanceOfEqualCells(same, FilledPairs(cellsA, cellsB), q);
        const MatchStrength strength = StrengthOf(expected);
        // Each match is stored in both reports with the row numbers swapped; the initialiser
        // follows the field order, other row before own row.
        group[a.report].copies.push_back(
            {b.report, key.first, rowB, rowA, same, expected, strength});
        group[b.report].copies.push_back(
            {a.report, key.first, rowA, rowB, same, expected, strength});
      }
    }
  }
  for (ReportSummary& summary : group) {
    // Matches arrive in the order of the parameter texts. The four compared fields identify a pair
    // of rows, so no two entries tie and the order is reproducible.
    std::sort(summary.copies.begin(), summary.copies.end(),
              [](const CopiedRow& x, const CopiedRow& y) {
                return std::tie(x.other, x.table, x.row, x.otherRow) <
                       std::tie(y.other, y.table, y.row, y.otherRow);
              });
  }
  for (std::size_t a = 0; a < group.size(); ++a) {
    for (std::size_t b = a + 1; b < group.size(); ++b) {
      // Two unread files both hold empty texts and would otherwise be reported as identical.
      if (!group[a].error.empty() || !group[b].error.empty()) continue;
      if (group[a].texts != group[b].texts) continue;
      group[a].sameTexts.push_back(b);
      group[b].sameTexts.push_back(a);
    }
  }
}

std::vector<CopiedRow> CopiesByStrength(const ReportSummary& summary) {
  std::vector<CopiedRow> copies = summary.copies;
  // Stability keeps equal expectations in the order of `copies`; sorting a local list leaves the
  // summary's own order alone.
  std::stable_sort(copies.begin(), copies.end(),
                   [](const CopiedRow& x, const CopiedRow& y) { return x.expected < y.expected; });
  return copies;
}

std::vector<ReportSummary> SummariseGroup(const std::vector<std::string>& files) {
  std::vector<ReportSummary> group;
  group.reserve(files.size());
  std::map<std::string, std::size_t> seen;  // by FileIdentity, the place in the group
  for (const std::string& file : files) {
    // group.size() is the place this file is about to take, which holds because both the try and
    // the catch add exactly one entry. For A, A again, B the places are 0 and 1, not positions in
    // `files`.
    const auto [at, first] = seen.emplace(FileIdentity(file), group.size());
    if (!first) {
      group[at->second].alsoGivenAs.push_back(file);
      continue;
    }
    try {
      group.push_back(SummariseReport(file, ReadReportFile(file)));
    } catch (const std::exception& error) {  // EReportFormat, or memory running out
      group.push_back(UnreadReport(file, error.what()));
    }
  }
  // Runs once the group is complete, since matches refer to reports by index and the pair count
  // covers all of them.
  FindCopiedRows(group);
  return group;
}

std::string CopiesText(const std::vector<ReportSummary>& group, std::size_t index) {
  std::string text;
  for (const CopiedRow& copy : group[index].copies) {
    if (!text.empty()) text += "; ";
    text += CopyText(group, copy);
  }
  return text;
}

std::string MatchesText(const std::vector<ReportSummary>& group, std::size_t index) {
  const ReportSummary& summary = group[index];
  std::string text;
  for (const std::size_t other : summary.sameTexts) {
    if (!text.empty()) text += "; ";
    text += group[other].file + ": файлы одинаковы, " + StrengthWord(MatchStrength::Strong);
  }
  for (const CopiedRow& copy : CopiesByStrength(summary)) {
    // The file is already named above as identical, so its rows would only repeat that.
    if (std::find(summary.sameTexts.begin(), summary.sameTexts.end(), copy.other) !=
        summary.sameTexts.end())
      continue;
    if (!text.empty()) text += "; ";
    text += CopyText(group, copy);
    if (copy.strength != MatchStrength::None) text += ", " + StrengthWord(copy.strength);
  }
  return text;
}

std::string FlaggedText(const ReportSummary& summary) {
  const int rows = summary.rows1 + summary.rows2;
  if (summary.uncheckedRows == 0) return std::to_string(summary.flagged);
  // Readings may be flagged even when no row could be fully checked; then the count is kept: "1,
  // не проверено". With 3 flagged and 2 of 7 rows unchecked the text is "3, не проверено строк:
  // 2".
  if (summary.uncheckedRows == rows && summary.flagged == 0) return "не проверено";
  std::string text = std::to_string(summary.flagged) + ", не проверено";
  if (summary.uncheckedRows < rows) text += " строк: " + std::to_string(summary.uncheckedRows);
  return text;
}

std::string AlsoGivenNote(const ReportSummary& summary) {
  if (summary.alsoGivenAs.empty()) return {};
  std::string text = "файл указан не один раз (также ";
  for (std::size_t k = 0; k < summary.alsoGivenAs.size(); ++k) {
    if (k > 0) text += ", ";
    text += "«" + summary.alsoGivenAs[k] + "»";
  }
  return text + "), учтён один раз";
}

std::string UncheckedText(const ReportSummary& summary) {
  std::string text;
  for (const RowResult& row : summary.results.rows) {
    if (row.pathChecked) continue;
    const std::string missing = MissingForCheck(row);
    if (!text.empty()) text += '\n';
    text += "табл. " + std::to_string(row.table) + ", строка " + std::to_string(row.row) + ": " +
            missing + " не задано числом";
  }
  return text;
}

// Relies on the `copies` filled by FindCopiedRows: equal cells in rows not matched there stay
// unmarked.
SharedCells ShareCells(const std::vector<ReportSummary>& group, std::size_t index,
                       std::size_t other) {
  SharedCells shared;
  // Offset that turns a table and its row 1..5 into a grid index 0..9: table 2, row 3 gives 4 + 3
  // = 7. For table 1 it is −1, so the row is added before the cast to unsigned.
  const auto base = [](int table) { return (table - 1) * kRowsPerTable - 1; };
  for (const CopiedRow& copy : group[index].copies) {
    if (copy.other != other) continue;
    const auto here = static_cast<std::size_t>(base(copy.table) + copy.row);
    const auto there = static_cast<std::size_t>(base(copy.table) + copy.otherRow);
    for (std::size_t k = 0; k < static_cast<std::size_t>(kMeasurements); ++k) {
      const std::string& a = group[index].texts.Cell[here][k];
      // A CopiedRow keeps only the number of equal cells, so which ones they are is found again
      // here by the rule of SameCells.
      if (a.empty() || a != group[other].texts.Cell[there][k]) continue;
      shared.here[here][k] = true;
      shared.there[there][k] = true;
    }
  }
  return shared;
}

}  // namespace oberbeck::results
