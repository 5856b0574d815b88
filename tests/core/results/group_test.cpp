// An instructor's processing of a group: the copied rows found (and the honest rows that are not),
// a bad file among good ones, a folder, names that need quoting, and the summary's fitted values
// equal to each report's own CSV.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "files/group_files.h"
#include "honest_report.h"
#include "report/report.h"
#include "report/report_reader.h"
#include "results/columns.h"
#include "results/csv.h"
#include "results/group_csv.h"
#include "results/group_summary.h"

namespace oberbeck::results {
namespace {

namespace fs = std::filesystem;

using testing_reports::Honest;

// A temporary folder, removed with everything in it.
class GroupFolder : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(testing::TempDir()) / (std::string("oberbeck-group-") + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::current_path(start_);
    fs::remove_all(dir_);
  }

  // Writes `bytes` as the file `name` (UTF-8) in the folder; gives its path.
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / fs::path(std::u8string(name.begin(), name.end()));
    std::ofstream(path, std::ios::binary) << bytes;
    return Folder() + "/" + name;
  }
  std::string Folder() const { return dir_.string(); }

  fs::path dir_;
  fs::path start_ = fs::current_path();
};

// Report `index`'s line as its CSV fields.
std::vector<std::string> CsvFields(const std::vector<ReportSummary>& group, std::size_t index) {
  std::vector<std::string> fields;
  for (const GroupCell& cell : GroupLine(group, index)) fields.push_back(CsvField(cell.text));
  return fields;
}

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

// ---- Files, folders and the CSV's bytes ----

TEST_F(GroupFolder, ABadFileAmongGoodOnesKeepsItsPlaceWithTheReadersMessage) {
  const std::string good1 = Write("ivanov.html", ReportBytes(Honest(0)));
  const std::string empty = Write("empty.html", "");
  const std::string cut = Write("cut.html", ReportBytes(Honest(0)).substr(0, 900));
  const std::string missing = Folder() + "/missing.html";
  const std::string good2 = Write("petrov.html", ReportBytes(Honest(4)));
  const std::vector<std::string> files = {good1, empty, cut, missing, good2, Folder()};
  const std::vector<ReportSummary> group = SummariseGroup(files);
  ASSERT_EQ(group.size(), files.size());
  for (std::size_t k = 0; k < files.size(); ++k) {
    EXPECT_EQ(group[k].file, files[k]);
    std::string expected;
    try {
      ReadReportFile(files[k]);
    } catch (const EReportFormat& e) {
      expected = e.what();
    }
    EXPECT_EQ(group[k].error, expected) << files[k];
    const std::vector<std::string> fields = CsvFields(group, k);
    ASSERT_EQ(fields.size(), GroupColumns().size());
    if (!expected.empty()) {
      for (std::size_t f = 1; f < fields.size(); ++f) {
        if (f != group_column::kError) {
          EXPECT_EQ(fields[f], "") << k << ":" << f;
        }
      }
      EXPECT_EQ(fields[group_column::kError], CsvField(expected));
    }
  }
  EXPECT_EQ(group[0].readings, 50);
  EXPECT_EQ(group[4].readings, 50);
}

// A folder's reports are named by the folder as given, the system's separator and the file's name.
const std::string kSeparator(1, static_cast<char>(fs::path::preferred_separator));

TEST_F(GroupFolder, AFolderGivesItsReportsInNameOrder) {
  const std::string report = ReportBytes(Honest(0));
  Write("Сидоров С.html", report);
  Write("ivanov.html", report);
  Write("Абрамов.HTML", report);
  Write("notes.txt", "x");
  Write("report.html.bak", report);
  Write(".hidden.html", report);
  fs::create_directory(dir_ / "folder.html");
  Write("Ёлкин.html", report);
  const std::string f = Folder() + kSeparator;
  EXPECT_EQ(FolderReports(Folder()),
            (std::vector<std::string>{f + "ivanov.html", f + "Ёлкин.html", f + "Абрамов.HTML",
                                      f + "Сидоров С.html"}));
  EXPECT_TRUE(IsFolder(Folder()));
  EXPECT_FALSE(IsFolder(f + "ivanov.html"));
  EXPECT_FALSE(IsFolder(f + "missing"));
  EXPECT_TRUE(FolderReports(Folder() + "/folder.html").empty());
}

TEST_F(GroupFolder, ArgumentsMixFilesAndFoldersAndAFolderWithoutReportsIsRefused) {
  const std::string a = Write("b.html", "x");
  Write("a.html", "x");
  fs::create_directory(dir_ / "sub");
  std::ofstream(dir_ / "sub" / "z.html") << "x";
  EXPECT_EQ(
      GroupReportFiles({a, Folder() + "/sub", "missing.html"}),
      (std::vector<std::string>{a, Folder() + "/sub" + kSeparator + "z.html", "missing.html"}));
  EXPECT_EQ(GroupReportFiles({Folder()}),
            (std::vector<std::string>{Folder() + kSeparator + "a.html",
                                      Folder() + kSeparator + "b.html"}));
  fs::create_directory(dir_ / "empty");
  try {
    GroupReportFiles({a, Folder() + "/empty"});
    ADD_FAILURE() << "no exception";
  } catch (const EGroupFolder& e) {
    EXPECT_EQ(std::string(e.what()), "В папке «" + Folder() + "/empty» нет файлов *.html.");
  }
}

TEST_F(GroupFolder, AFolderThatCannotBeListedIsRefusedWithItsName) {
  try {
    FolderReports(Folder() + "/missing");
    ADD_FAILURE() << "no exception";
  } catch (const EGroupFolder& e) {
    EXPECT_EQ(std::string(e.what()),
              "Не удалось прочитать папку «" + Folder() + "/missing»: нет такого файла или папки.");
  }
}

// Names with blanks, Cyrillic letters, ';', '"' and a leading '=' reach the CSV as RFC 4180 fields
// with the formula guard, and the copied rows name them the same way.
struct NameCase {
  const char* name;
  const char* field;  // as written into the CSV
};

class NamesInTheCsv : public GroupFolder, public testing::WithParamInterface<NameCase> {};

TEST_P(NamesInTheCsv, AreQuotedAndGuarded) {
  const NameCase& c = GetParam();
#if defined(_WIN32)
  if (std::string_view(c.name).find('"') != std::string_view::npos)
    GTEST_SKIP() << "a Windows file name cannot hold '\"'";
#endif
  Write(c.name, ReportBytes(Honest(0)));
  Write("other.html", ReportBytes(Honest(0)));
  // Named as given: relative to the folder, as an instructor types them there.
  fs::current_path(dir_);
  const std::vector<ReportSummary> group = SummariseGroup({c.name, "other.html"});
  const std::string csv = GroupCsv(group);
  EXPECT_EQ(CsvFields(group, 0).front(), c.field);
  EXPECT_NE(csv.find("\r\n" + std::string(c.field) + ";;0;"), std::string::npos) << csv;
  EXPECT_NE(csv.find(";0,4;0,1;0,15;5;5;50;"), std::string::npos) << csv;
  const std::string named = "табл. 1, строка 1 = " + std::string(c.name) + ": ";
  EXPECT_EQ(CopiesText(group, 1).substr(0, named.size()), named);
}

INSTANTIATE_TEST_SUITE_P(Names, NamesInTheCsv,
                         testing::Values(NameCase{"Иванов И. И.html", "Иванов И. И.html"},
                                         NameCase{"a;b.html", "\"a;b.html\""},
                                         NameCase{"say \"hi\".html", "\"say \"\"hi\"\".html\""},
                                         NameCase{"=cmd.html", "'=cmd.html"},
                                         NameCase{"-x;y.html", "\"'-x;y.html\""}),
                         [](const testing::TestParamInfo<NameCase>& info) {
                           return "case" + std::to_string(info.index);
                         });

// The whole file of a small group, byte for byte: the header, a report, an unread file.
TEST(GroupCsvBytes, HeaderAndLines) {
  ReportTexts t;
  t.Param[0] = "0,1";
  t.Cell[0] = {"2,00", "", "", "", ""};
  t.Hfield = "0,5";
  t.Mfield = "0,1";
  t.Rfield = "x";
  std::vector<ReportSummary> group = {SummariseReport("a b.html", t),
                                      UnreadReport("c;d.html", "Файл «c;d.html» пуст.")};
  FindCopiedRows(group);
  EXPECT_EQ(GroupCsv(group),
            "\xEF\xBB\xBF"
            "Файл;Ошибка;Вне допуска;Совпадения;h, м;m (табл. 1), кг;r (табл. 2), м;"
            "Строк (табл. 1);Строк (табл. 2);Отсчётов;"
            "I (табл. 2), кг·м²;Погрешность I, кг·м²;Отклонение I, %;"
            "Mтр (табл. 2), Н·м;Погрешность Mтр, Н·м;Отклонение Mтр, %;4m₀ (табл. 1), кг;"
            "Погрешность 4m₀, кг;Отклонение 4m₀, %;I₀ (табл. 1), кг·м²;Погрешность I₀, кг·м²;"
            "Отклонение I₀, %;Отметки\r\n"
            "a b.html;;1;;0,5;0,1;;1;0;1;;;;;;;;;;;;;\r\n"
            "\"c;d.html\";\"Файл «c;d.html» пуст.\";;;;;;;;;;;;;;;;;;;;;\r\n");
}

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

// ---- The same file given twice ----

TEST_F(GroupFolder, TheSameFileGivenTwiceIsListedOnceAndNeverMatchesItself) {
  const std::string ivanov = Write("ivanov.html", ReportBytes(Honest(0)));
  const std::string petrov = Write("petrov.html", ReportBytes(Honest(3)));
  std::vector<std::string> files = {ivanov, petrov, ivanov};
  std::string other = Folder() + "/./ivanov.html";
  files.push_back(other);
  // A hard link shares no path with the file, only the file itself.
  fs::create_hard_link(dir_ / "ivanov.html", dir_ / "hard.html");
  files.push_back(Folder() + "/hard.html");
#if !defined(_WIN32)
  fs::create_symlink(dir_ / "ivanov.html", dir_ / "link.html");
  files.push_back(Folder() + "/link.html");
#endif
  const std::vector<ReportSummary> group = SummariseGroup(files);
  ASSERT_EQ(group.size(), 2u);
  EXPECT_EQ(group[0].file, ivanov);
  EXPECT_TRUE(group[0].copies.empty());
  EXPECT_TRUE(group[1].copies.empty());
  std::vector<std::string> also(files.begin() + 2, files.end());
  EXPECT_EQ(group[0].alsoGivenAs, also);
  const std::string note = AlsoGivenNote(group[0]);
  EXPECT_EQ(note.substr(0, note.find('(')), "файл указан не один раз ");
  EXPECT_NE(note.find("«" + other + "»"), std::string::npos) << note;
  EXPECT_EQ(GroupLine(group, 0)[group_column::kError].text, note);
  EXPECT_EQ(GroupLine(group, 1)[group_column::kError].text, "");
  // A missing file named twice is one unread line.
  EXPECT_EQ(SummariseGroup({Folder() + "/missing.html", Folder() + "/missing.html"}).size(), 1u);
}

}  // namespace
}  // namespace oberbeck::results

namespace oberbeck::results {
namespace {

// ---- The example of docs/processing.md ----

// Five readings around the bench's time with the program's defaults (h = 0,40 m, m = 0,050 kg in
// table 1, r = 0,17 m in table 2), each row's `offsets` hundredths from it turned by the row.
ReportTexts DefaultsReport(const std::array<int, 5>& offsets) {
  ReportTexts t;
  const char* const values[] = {"0,05", "0,1", "0,15", "0,2", "0,25"};
  const double numbers[] = {0.05, 0.1, 0.15, 0.2, 0.25};
  for (std::size_t i = 0; i < 10; ++i) {
    t.Param[i] = values[i % 5];
    const long long tick = i < 5 ? testing_reports::BenchTick(numbers[i], 0.05, 0.4)
                                 : testing_reports::BenchTick(0.17, numbers[i % 5], 0.4);
    for (std::size_t j = 0; j < 5; ++j)
      t.Cell[i][j] = testing_reports::Hundredths(tick + offsets[(i + j) % 5]);
  }
  t.Hfield = "0,40";
  t.Mfield = "0,050";
  t.Rfield = "0,17";
  return t;
}

// The lines the docs print for their three reports are the summary's own, byte for byte.
TEST(DocsExample, TheLinesTheDocsPrintAreTheSummarys) {
  const ReportTexts ivanov = DefaultsReport({-4, 2, -1, 5, 0});
  ReportTexts petrov = DefaultsReport({3, -2, 6, 1, -4});
  petrov.Cell[1] = ivanov.Cell[1];  // table 1, row 2, its last reading changed
  petrov.Cell[1][4] =
      testing_reports::Hundredths(std::llround(*InputNumber(ivanov.Cell[1][4]) * 100.0) + 3);
  petrov.Cell[7] = ivanov.Cell[7];  // table 2, row 3, whole
  petrov.Cell[3][2] = "9,80";       // table 1, row 4: a reading made up
  std::vector<ReportSummary> group = {
      SummariseReport("группа/Иванов.html", ivanov), SummariseReport("группа/Петров.html", petrov),
      UnreadReport("группа/Сидоров.html",
                   "Файл «группа/Сидоров.html» не является отчётом программы: строка 1 "
                   "оканчивается одним LF вместо CR LF (файл пересохранён другой программой?).")};
  FindCopiedRows(group);
  std::string lines;
  const std::string csv = GroupCsv(group);
  std::stringstream in(csv.substr(csv.find("\r\n") + 2));
  for (std::string line; std::getline(in, line);) {
    line.pop_back();  // CR
    lines += "    " + line + "\n";
  }
  std::ifstream docs(std::string(OBERBECK_TEST_DATA_DIR) + "/../../../docs/processing.md");
  ASSERT_TRUE(docs) << "docs/processing.md";
  std::string printed;
  for (std::string line; std::getline(docs, line);)
    if (line.rfind("    группа/", 0) == 0) printed += line + "\n";
  EXPECT_EQ(printed, lines);
}

}  // namespace
}  // namespace oberbeck::results
