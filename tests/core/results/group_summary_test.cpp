// An instructor's processing of a group, report by report: the copied rows found (and the honest
// rows that are not) and the cells a pair shares, each report's line with its counts, the rows the
// check could not judge, and the summary's fitted values equal to each report's own CSV.
#include "results/group_summary.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "group_fields.h"
#include "honest_report.h"
#include "results/columns.h"
#include "results/csv.h"
#include "results/group_csv.h"

namespace oberbeck::results {
namespace {

using testing_reports::Honest;

// ---- Copied rows ----

struct CopyCase {
  const char* name;
  int otherRow;                // the row of `b` that takes a's table 1 row 2's texts (0..9)
  std::vector<int> cellsKept;  // which of its five cells are copied; the others keep b's own
  const char* paramOfB;        // b's parameter text in that row (nullptr: as copied)
  const char* expectedA;       // Совпадения of a and of b
  const char* expectedB;
};

class CopiedRows : public testing::TestWithParam<CopyCase> {};

TEST_P(CopiedRows, AreListedAgainstEachOther) {
  const CopyCase& c = GetParam();
  ReportTexts a = Honest(0);
  ReportTexts b = Honest(7);  // no cell the same as a's
  const std::size_t row = static_cast<std::size_t>(c.otherRow);
  b.Param[row] = c.paramOfB ? c.paramOfB : a.Param[1];
  for (const int k : c.cellsKept)
    b.Cell[row][static_cast<std::size_t>(k)] = a.Cell[1][static_cast<std::size_t>(k)];
  std::vector<ReportSummary> group = {SummariseReport("a.html", a), SummariseReport("b.html", b),
                                      SummariseReport("c.html", Honest(-7))};
  FindCopiedRows(group);
  EXPECT_EQ(CopiesText(group, 0), c.expectedA);
  EXPECT_EQ(CopiesText(group, 1), c.expectedB);
  EXPECT_EQ(CopiesText(group, 2), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CopiedRows,
    testing::Values(
        CopyCase{"WholeRow",
                 1,
                 {0, 1, 2, 3, 4},
                 nullptr,
                 "табл. 1, строка 2 = b.html: табл. 1, строка 2, 5 из 5",
                 "табл. 1, строка 2 = a.html: табл. 1, строка 2, 5 из 5"},
        CopyCase{"FourCells",
                 1,
                 {0, 1, 3, 4},
                 nullptr,
                 "табл. 1, строка 2 = b.html: табл. 1, строка 2, 4 из 5",
                 "табл. 1, строка 2 = a.html: табл. 1, строка 2, 4 из 5"},
        CopyCase{"ThreeCells",
                 1,
                 {0, 2, 4},
                 nullptr,
                 "табл. 1, строка 2 = b.html: табл. 1, строка 2, 3 из 5",
                 "табл. 1, строка 2 = a.html: табл. 1, строка 2, 3 из 5"},
        CopyCase{"TwoCells", 1, {1, 3}, nullptr, "", ""},
        // Copied into another row with the same r: each names its own row, then the other's.
        CopyCase{"OtherRow",
                 3,
                 {0, 1, 2},
                 nullptr,
                 "табл. 1, строка 2 = b.html: табл. 1, строка 4, 3 из 5",
                 "табл. 1, строка 4 = a.html: табл. 1, строка 2, 3 из 5"},
        CopyCase{"OtherParameterText", 1, {0, 1, 2, 3, 4}, "0,10", "", ""},
        // Table 2 has a row with the parameter text "0,1" too (its m): not the same row.
        CopyCase{"OtherTable", 6, {0, 1, 2, 3, 4}, nullptr, "", ""}),
    [](const testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

TEST(CopiedRowsRule, EmptyCellsAndReadingsInOtherCellsDoNotCount) {
  ReportTexts a = Honest(0);
  ReportTexts b = Honest(1);  // four readings of every row the same as a's, each one cell over
  a.Cell[0] = {"", "", "", "3,25", "3,26"};
  b.Cell[0] = {"", "", "", "3,25", "3,26"};
  std::vector<ReportSummary> group = {SummariseReport("a.html", a), SummariseReport("b.html", b)};
  FindCopiedRows(group);
  EXPECT_TRUE(group[0].copies.empty());
  EXPECT_TRUE(group[1].copies.empty());
}

TEST(CopiedRowsRule, AWholeReportCopiedListsEveryRowAndUnreadFilesAreLeftOut) {
  std::vector<ReportSummary> group = {
      SummariseReport("ivanov.html", Honest(0)), UnreadReport("bad.html", "Файл не найден."),
      SummariseReport("petrov.html", Honest(3)), SummariseReport("sidorov.html", Honest(0))};
  FindCopiedRows(group);
  std::string sidorov;
  std::string ivanov;
  for (const int table : {1, 2}) {
    for (const int row : {1, 2, 3, 4, 5}) {
      const std::string place =
          "табл. " + std::to_string(table) + ", строка " + std::to_string(row);
      sidorov += (sidorov.empty() ? "" : "; ") + place + " = sidorov.html: " + place + ", 5 из 5";
      ivanov += (ivanov.empty() ? "" : "; ") + place + " = ivanov.html: " + place + ", 5 из 5";
    }
  }
  EXPECT_EQ(CopiesText(group, 0), sidorov);
  EXPECT_EQ(CopiesText(group, 3), ivanov);
  EXPECT_TRUE(group[1].copies.empty());
  EXPECT_TRUE(group[2].copies.empty());
}

// ---- One line per report ----

TEST(GroupLine, CountsOfRowsReadingsAndFlaggedReadings) {
  ReportTexts t = Honest(0);
  t.Cell[2] = {"", "", "", "", ""};         // table 1: four rows with readings
  t.Cell[7] = {"1,00", "", "abc", "", ""};  // one reading, far too short a fall: flagged
  t.Cell[8][4] = "99,99";                   // flagged
  const ReportSummary s = SummariseReport("x.html", t);
  EXPECT_EQ(s.rows1, 4);
  EXPECT_EQ(s.rows2, 5);
  EXPECT_EQ(s.readings, 4 * 5 + 4 * 5 + 1);
  EXPECT_EQ(s.flagged, 2);
  const std::vector<ReportSummary> group = {s};
  const std::vector<std::string> fields = CsvFields(group, 0);
  ASSERT_EQ(fields.size(), GroupColumns().size());
  // The status beside the name, then the fields and the counts; the marks, last, name I, which
  // table 2's far too short fall takes beyond what the scatter of its line explains.
  EXPECT_EQ(
      std::vector<std::string>(fields.begin(), fields.begin() + group_column::kFits),
      (std::vector<std::string>{"x.html", "", "2", "", "0,4", "0,1", "0,15", "4", "5", "41"}));
  EXPECT_EQ(fields[group_column::kMarks], "I: отклонение −100 % больше допустимых 97,3 %");
  // The values for sorting: numbers where the column holds them, none for texts.
  const std::vector<GroupCell> line = GroupLine(group, 0);
  EXPECT_FALSE(line[group_column::kFile].value);
  EXPECT_EQ(line[group_column::kH].value, 0.4);
  EXPECT_EQ(line[group_column::kReadings].value, 41.0);
  EXPECT_EQ(line[group_column::kFlagged].value, 2.0);
  EXPECT_TRUE(line[GroupFitColumn(0, 0)].value && line[GroupFitColumn(0, 2)].value);
  EXPECT_FALSE(line[group_column::kCopies].value || line[group_column::kError].value);
}

// The summary's fitted values are the report's own CSV's, field for field: its fits block's
// Значение, Погрешность and Отклонение, % of I, Mтр, 4m₀ and I₀.
class FitsAsInTheReportsCsv : public testing::TestWithParam<std::pair<const char*, ReportTexts>> {};

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, ';')) fields.push_back(field);
  if (!line.empty() && line.back() == ';') fields.push_back("");
  return fields;
}

TEST_P(FitsAsInTheReportsCsv, FieldForField) {
  const ReportTexts& texts = GetParam().second;
  const std::string csv = ResultsCsv(ProcessResults(texts));
  const std::size_t block = csv.find("\r\n\r\n");
  ASSERT_NE(block, std::string::npos);
  std::vector<std::string> fits;
  std::stringstream lines(csv.substr(block + 4));
  std::string line;
  std::getline(lines, line, '\n');  // the block's header
  while (std::getline(lines, line, '\n')) {
    line.pop_back();  // CR
    const std::vector<std::string> f = Split(line);
    ASSERT_EQ(f.size(), 5u) << line;
    fits.insert(fits.end(), {f[1], f[2], f[4]});
  }
  const std::vector<ReportSummary> group = {SummariseReport("x.html", texts)};
  const std::vector<std::string> fields = CsvFields(group, 0);
  EXPECT_EQ(std::vector<std::string>(fields.begin() + group_column::kFits,
                                     fields.begin() + group_column::kMarks),
            fits);
}

ReportTexts Modified(ReportTexts t, void (*change)(ReportTexts&)) {
  change(t);
  return t;
}

INSTANTIATE_TEST_SUITE_P(
    Grids, FitsAsInTheReportsCsv,
    testing::Values(std::make_pair("Honest", Honest(0)), std::make_pair("Shifted", Honest(2)),
                    std::make_pair("TwoRowsEach",
                                   Modified(Honest(0),
                                            [](ReportTexts& t) {
                                              for (const std::size_t i : {2u, 3u, 4u, 7u, 8u, 9u})
                                                t.Cell[i] = {};
                                            })),
                    std::make_pair("NoTable2", Modified(Honest(1),
                                                        [](ReportTexts& t) {
                                                          for (std::size_t i = 5; i < 10; ++i)
                                                            t.Cell[i] = {};
                                                        })),
                    std::make_pair("RNotANumber",
                                   Modified(Honest(0), [](ReportTexts& t) { t.Rfield = "r"; })),
                    std::make_pair("Empty", ReportTexts{})),
    [](const auto& info) { return std::string(info.param.first); });

// ---- What the check could not judge ----

// A row whose r, m or h is not a number cannot be checked by the path rule: the summary says "не
// проверено" and never 0, and names the rows with what they lack. A zero reading is flagged all
// the same.
struct UncheckedCase {
  const char* name;
  void (*change)(ReportTexts&);
  const char* flaggedText;
  std::optional<double> sortValue;
  const char* firstUnchecked;  // UncheckedText's first line, or "" when every row was checked
};

class Unchecked : public testing::TestWithParam<UncheckedCase> {};

TEST_P(Unchecked, IsNeverShownAsNoneFlagged) {
  const UncheckedCase& c = GetParam();
  ReportTexts t = Honest(0);
  c.change(t);
  const std::vector<ReportSummary> group = {SummariseReport("x.html", t)};
  const std::vector<GroupCell> line = GroupLine(group, 0);
  EXPECT_EQ(line[group_column::kFlagged].text, c.flaggedText);
  EXPECT_EQ(line[group_column::kFlagged].value, c.sortValue);
  const std::string unchecked = UncheckedText(group[0]);
  EXPECT_EQ(unchecked.substr(0, unchecked.find('\n')), c.firstUnchecked);
  // The rows are counted whatever the check could not do.
  EXPECT_EQ(group[0].rows1 + group[0].rows2, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Unchecked,
    testing::Values(UncheckedCase{"AllChecked", [](ReportTexts&) {}, "0", 0.0, ""},
                    UncheckedCase{"RMissing", [](ReportTexts& t) { t.Rfield = ""; },
                                  "0, не проверено строк: 5", std::nullopt,
                                  "табл. 2, строка 1: r не задано числом"},
                    UncheckedCase{"MMissing", [](ReportTexts& t) { t.Mfield = "м"; },
                                  "0, не проверено строк: 5", std::nullopt,
                                  "табл. 1, строка 1: m не задано числом"},
                    UncheckedCase{"HMissing", [](ReportTexts& t) { t.Hfield = ""; }, "не проверено",
                                  std::nullopt, "табл. 1, строка 1: h не задано числом"},
                    // Impossible readings with r missing: not "0", and the zero one still counts.
                    UncheckedCase{"ImpossibleReadingsRMissing",
                                  [](ReportTexts& t) {
                                    t.Rfield = "";
                                    t.Cell[5] = {"2,00", "2,00", "2,00", "2,00", "0"};
                                  },
                                  "1, не проверено строк: 5", 1.0,
                                  "табл. 2, строка 1: r не задано числом"}),
    [](const testing::TestParamInfo<UncheckedCase>& info) { return info.param.name; });

// ---- Matches by strength, and the cells a pair shares ----

TEST(SharedCells, MarkTheEqualCellsOfTheMatchedRowsOnBothSides) {
  ReportTexts a = Honest(0);
  ReportTexts b = Honest(7);
  // b's table 1 row 4 takes a's row 2 in cells 1, 2 and 5; its table 2 row 1 is a's whole.
  b.Param[3] = a.Param[1];
  for (const std::size_t k : {0u, 1u, 4u}) b.Cell[3][k] = a.Cell[1][k];
  b.Param[5] = a.Param[5];
  b.Cell[5] = a.Cell[5];
  std::vector<ReportSummary> group = {SummariseReport("a.html", a), SummariseReport("b.html", b),
                                      SummariseReport("c.html", Honest(-7))};
  FindCopiedRows(group);
  ASSERT_EQ(group[0].copies.size(), 2u);
  EXPECT_EQ(group[0].copies[0].sameCells, 3);
  EXPECT_EQ(group[0].copies[1].sameCells, 5);
  const SharedCells shared = ShareCells(group, 0, 1);
  SharedCells::Marks here{}, there{};
  here[1] = {true, true, false, false, true};
  there[3] = {true, true, false, false, true};
  here[5] = there[5] = {true, true, true, true, true};
  EXPECT_EQ(shared.here, here);
  EXPECT_EQ(shared.there, there);
  // With a report it shares nothing with: nothing marked.
  EXPECT_EQ(ShareCells(group, 0, 2).here, SharedCells::Marks{});
}

}  // namespace
}  // namespace oberbeck::results
