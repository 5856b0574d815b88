#pragma once
// The group summary as a CSV file for spreadsheets, with the conventions of a report's CSV
// (results/csv.h): UTF-8 with a byte-order mark, CR LF, ';', decimal comma, RFC 4180 quoting and
// the formula guard for texts.

#include <optional>
#include <string>
#include <vector>

#include "results/group_summary.h"

namespace oberbeck::results {

// The column headers, in order (the summary's window shows the same columns).
const std::vector<std::string>& GroupColumns();

// One cell of the summary: its text as the CSV holds it before quoting (numbers as CsvNumber
// writes them), and its value for sorting when the column holds numbers and the cell has one.
struct GroupCell {
  std::string text;
  std::optional<double> value;
};

// Report `index`'s line, in the order of GroupColumns() (results/columns.h, group_column): the
// file's name, the reader's message (or AlsoGivenNote), the check (FlaggedText), the copied rows
// with their strength (MatchesText), the marked deviations (MarksText), h, m, r, the counts, and
// the four fitted values each with its error and its deviation in %. A value that does not exist,
// and every cell but the name and the message of a file that could not be read, is empty; the
// check's cell has no sorting value when it checked nothing.
std::vector<GroupCell> GroupLine(const std::vector<ReportSummary>& group, std::size_t index);

// The whole file: the header line, then one line per report in the group's order.
std::string GroupCsv(const std::vector<ReportSummary>& group);

}  // namespace oberbeck::results
