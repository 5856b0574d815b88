#pragma once
// The group summary as a CSV file for spreadsheets, with the conventions of a report's CSV
// (results/csv.h): UTF-8 with a byte-order mark, CR LF, ';', decimal comma, RFC 4180 quoting and
// the formula guard for texts.

#include <string>
#include <vector>

#include "results/group_summary.h"

namespace oberbeck::results {

// The column headers, in order (the summary's window shows the same columns).
const std::vector<std::string>& GroupColumns();

// The fields of report `index`'s line, in the order of GroupColumns(), as written into the CSV: the
// file's name, h, m, r, the counts, the four fitted values each with its error and its deviation
// in %, the copied rows and the reader's message. Numbers are CsvNumber's; a value that does not
// exist, and every column but the name and the message of a file that could not be read, is "".
std::vector<std::string> GroupLineFields(const std::vector<ReportSummary>& group,
                                         std::size_t index);

// The whole file: the header line, then one line per report in the group's order.
std::string GroupCsv(const std::vector<ReportSummary>& group);

}  // namespace oberbeck::results
