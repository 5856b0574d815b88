#pragma once
// An instructor's processing of a whole group: every student's report read and processed as the
// single report is, reduced to one line of counts and fitted values, and the rows that two reports
// share (copied readings) found across the group.

#include <cstddef>
#include <string>
#include <vector>

#include "report/report.h"
#include "results/results.h"
#include "results/verdicts.h"

namespace oberbeck::results {

// A row of this report that another report of the group holds as well.
struct CopiedRow {
  std::size_t other = 0;  // the other report's index in the group
  int table = 1;          // 1 or 2
  int otherRow = 1;       // the row in the other report, 1..5 within its table
  int row = 1;            // the row in this report
  int sameCells = 0;      // how many of the five cells hold the same text (kCopiedCells..5)
  // How many matches of at least sameCells equal cells chance alone gives in this group: the
  // chance of it for the two rows' pooled spread S (ChanceOfEqualCell, ChanceOfEqualCells over the
  // cells both rows fill) times the row pairs the group compares; and the strength it gives.
  double expected = 0.0;
  MatchStrength strength = MatchStrength::None;
};

// Two rows are taken as copied when they are in the same table, their parameter texts are the same
// and at least this many of their five cells hold the same non-empty text, cell by cell.
inline constexpr int kCopiedCells = 3;

// One report of the group.
struct ReportSummary {
  std::string file;         // the file's name as given (UTF-8)
  std::string error;        // the reader's message when the file could not be read, else empty
  ReportTexts texts;        // what the report holds (empty texts when it could not be read)
  Results results;          // ProcessResults(texts)
  std::optional<double> h;  // the note's h, m (table 1) and r (table 2) when they are numbers
  std::optional<double> m1;
  std::optional<double> r2;
  int rows1 = 0;          // rows with readings in table 1
  int rows2 = 0;          // and in table 2
  int readings = 0;       // numeric readings in all
  int flagged = 0;        // readings flagged by the instructor's check
  int uncheckedRows = 0;  // rows with readings whose positive readings the check could not
                          // judge (r, m or h not a number): not the same as none flagged
  std::vector<std::string> alsoGivenAs;  // the other names under which the same file was given
  std::vector<CopiedRow> copies;         // by the other report's index, then table and row
  std::vector<std::size_t> sameTexts;    // the other reports that hold exactly the same texts
  int rowPairsCompared = 0;              // the row pairs of the group FindCopiedRows compared
};

// The summary of a report read from `file`.
ReportSummary SummariseReport(const std::string& file, const ReportTexts& texts);

// The summary of a file that could not be read: only its name and the message.
ReportSummary UnreadReport(const std::string& file, const std::string& error);

// Fills every report's `copies` and `sameTexts`, comparing the rows of each read report with those
// of all others (the rows of one table with the same parameter text), and judges each match by
// its chance.
void FindCopiedRows(std::vector<ReportSummary>& group);

// The strongest first: the smallest expectation by chance, then the order of `copies`.
std::vector<CopiedRow> CopiesByStrength(const ReportSummary& summary);

// Reads the reports at `files` (UTF-8 paths, shown as given) in that order, summarises each and
// finds the copied rows. A file that cannot be read gets the reader's message and stays in its
// place. A file given more than once (under the same name, another path to it, a symbolic or a hard
// link to it) is read once, in its first place, with its other names in `alsoGivenAs`: it never
// matches itself. Never throws for a file's fault.
std::vector<ReportSummary> SummariseGroup(const std::vector<std::string>& files);

// The copied rows of report `index` as the summary shows them: the row here, the other file with
// its row there, and how many cells are equal, for example "табл. 1, строка 2 = ivanov.html: табл.
// 1, строка 4, 5 из 5; табл. 2, строка 1 = petrov.html: табл. 2, строка 1, 3 из 5".
std::string CopiesText(const std::vector<ReportSummary>& group, std::size_t index);

// The copied rows of report `index` as the summary's «Совпадения» gives them: the strongest first,
// each as in CopiesText with its strength word when it has one ("…, 4 из 5, сильное"), and a
// report with exactly the same texts named once ("petrov.html: файлы одинаковы, сильное") instead
// of its ten rows.
std::string MatchesText(const std::vector<ReportSummary>& group, std::size_t index);

// The instructor's check of report `index` as the summary shows it: the number of readings out of
// tolerance, with the rows it could not check ("не проверено" when it could check none: never 0).
std::string FlaggedText(const ReportSummary& summary);

// The rows of the report that the check could not judge, with what they lack, one a line
// ("табл. 2, строка 3: r не число"); "" when it judged every row.
std::string UncheckedText(const ReportSummary& summary);

// The cells that two reports share, for a side-by-side view: in each report's grid (rows 0..9 as
// the grid numbers them less one, cells 0..4), the cells of its rows copied to or from the other
// report that hold the same text as their counterpart.
struct SharedCells {
  using Marks = std::array<std::array<bool, kMeasurements>, kRows>;
  Marks here{}, there{};
};
SharedCells ShareCells(const std::vector<ReportSummary>& group, std::size_t index,
                       std::size_t other);

// What the summary says of a file given more than once ("" when it was given once).
std::string AlsoGivenNote(const ReportSummary& summary);

}  // namespace oberbeck::results
