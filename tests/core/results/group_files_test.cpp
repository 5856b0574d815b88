// An instructor's processing of a group from its files: a bad file among good ones, a folder and
// its reports in name order, the same file given twice, names that need quoting, the CSV's bytes,
// and the example the docs print.
#include "files/group_files.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "group_fields.h"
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
