// The rules for a row's inputs and readings: every value whose inputs are there is computed and the
// notes name what is missing and why a line is not drawn; identical readings have no spread; the
// stopwatch's impossible readings, zero and negative, are flagged.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "hand_texts.h"
#include "numbers/decimal_text.h"
#include "results/csv.h"
#include "results/results.h"

namespace oberbeck::results {
namespace {

// ---- A row's physics needs only what its formulas use ----

// One input of HandTexts made blank or not a number, and what is left of row `table`.`row`.
struct InputCase {
  const char* name;
  int field;  // 0..9: a row's parameter; 10 h, 11 table 1's m, 12 table 2's r
  const char* text;
  int table, row;          // the row whose parameter it is, or a row that uses the note's field
  bool a, M, I;            // which of the row's values exist (a and eps go together)
  int dynamicsPoints;      // points of table 2's line (0: no line)
  int steinerPoints;       // points of table 1's line (0: no line)
  const char* note;        // a note that names the input
  const char* lineReason;  // results.steinerFitMissing, or "" when table 1 has its line
};

class MissingInput : public testing::TestWithParam<InputCase> {};

TEST_P(MissingInput, EveryValueWhoseInputsArePresentIsComputed) {
  const InputCase& c = GetParam();
  ReportTexts t = HandTexts();
  if (c.field < 10) t.Param[static_cast<std::size_t>(c.field)] = c.text;
  if (c.field == 10) t.Hfield = c.text;
  if (c.field == 11) t.Mfield = c.text;
  if (c.field == 12) t.Rfield = c.text;
  const Results r = ProcessResults(t);
  const Results full = ProcessResults(HandTexts());
  const RowResult& row = *FindRow(r, c.table, c.row);
  const RowResult& fullRow = *FindRow(full, c.table, c.row);
  EXPECT_EQ(row.n, fullRow.n);
  EXPECT_EQ(row.tMean, fullRow.tMean);
  EXPECT_EQ(row.a.has_value(), c.a);
  EXPECT_EQ(row.eps.has_value(), c.a);
  EXPECT_EQ(row.M.has_value(), c.M);
  EXPECT_EQ(row.I.has_value(), c.I);
  // What is computed is what the complete texts give.
  if (c.a) {
    EXPECT_EQ(*row.eps, *fullRow.eps);
  }
  if (c.M) {
    EXPECT_EQ(*row.M, *fullRow.M);
  }
  // The check needs the row's r, m and h.
  EXPECT_EQ(row.flagged, row.r && row.m && row.h ? fullRow.flagged : (std::array<bool, 5>{}));
  EXPECT_EQ(r.dynamicsFit ? r.dynamicsFit->points : 0, c.dynamicsPoints);
  EXPECT_EQ(r.steinerFit ? r.steinerFit->points : 0, c.steinerPoints);
  // Table 1 takes M_fr from table 2's line whenever the line is there.
  EXPECT_EQ(r.frictionFromTable2, c.dynamicsPoints > 0);
  if (c.dynamicsPoints == 3) {
    EXPECT_EQ(r.dynamicsFit->intercept.value, full.dynamicsFit->intercept.value);
    if (FindRow(r, 1, 2)->I) {
      EXPECT_EQ(*FindRow(r, 1, 2)->I, *FindRow(full, 1, 2)->I);
    }
  }
  std::string notes;
  for (const std::string& note : r.notes) notes += note + "\n";
  EXPECT_NE(notes.find(c.note), std::string::npos) << notes;
  EXPECT_EQ(r.steinerFitMissing, c.lineReason);
  EXPECT_TRUE(full.notes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, MissingInput,
    testing::Values(
        InputCase{"NoteMEmpty", 11, "", 1, 1, true, false, false, 3, 0,
                  "Масса m в «Примечании» не задана: в таблице 1 M и I не вычислены",
                  "в таблице 1 меньше двух строк, где вычислены I и r"},
        InputCase{"NoteMWord", 11, "абв", 1, 2, true, false, false, 3, 0,
                  "Масса m в «Примечании» — не число («абв»)",
                  "в таблице 1 меньше двух строк, где вычислены I и r"},
        InputCase{"NoteREmpty", 12, " ", 2, 1, true, true, false, 3, 3,
                  "Расстояние r в «Примечании» не задано: отсчёты таблицы 2 не сверены с путём h",
                  ""},
        InputCase{"NoteRHuge", 12, "1E400", 2, 2, true, true, false, 3, 3,
                  "Расстояние r в «Примечании» — не число («1E400»)", ""},
        InputCase{"NoteHEmpty", 10, "", 1, 1, false, false, false, 0, 0,
                  "Путь h в «Примечании» не задан: a, ε, M и I не вычислены",
                  "в таблице 1 меньше двух строк, где вычислены I и r"},
        InputCase{"NoteHZero", 10, "0", 2, 1, false, false, false, 0, 0,
                  "Путь h в «Примечании» не больше нуля",
                  "в таблице 1 меньше двух строк, где вычислены I и r"},
        InputCase{"RowRDot", 0, "0.1", 1, 1, true, true, true, 3, 2,
                  "Таблица 1, строка 1: r — не число («0.1») — строка не входит в прямую I(r²)",
                  ""},
        InputCase{"RowMEmpty", 5, "", 2, 1, true, false, false, 2, 3,
                  "Таблица 2, строка 1: m не задана — M не вычислен", ""},
        InputCase{"RowMLong", 6, "масса груза в кг, примерно", 2, 2, true, false, false, 2, 3,
                  "m — не число («масса груза в кг, пр…»)", ""}),
    [](const testing::TestParamInfo<InputCase>& info) { return info.param.name; });

// The audit's case: table 2 complete but the note's r not set. Table 2 keeps its line and table 1
// its friction, so 4m0 and I0 are the same as with r set.
TEST(MissingInputs, Table2WithoutTheNotesRKeepsTable1sFriction) {
  ReportTexts t = HandTexts();
  t.Rfield = "";
  const Results r = ProcessResults(t);
  const Results full = ProcessResults(HandTexts());
  ASSERT_TRUE(r.fourM0 && r.inertia0 && r.friction);
  EXPECT_EQ(r.fourM0->fitted.value, full.fourM0->fitted.value);
  EXPECT_EQ(r.inertia0->fitted.value, full.inertia0->fitted.value);
  ASSERT_TRUE(r.inertia);  // fitted, without the bench's I to compare with
  EXPECT_EQ(r.inertia->fitted.value, full.inertia->fitted.value);
  EXPECT_FALSE(r.inertia->bench || r.inertia->deviationPercent);
  EXPECT_NE(ResultsCsv(r).find("\r\nI (табл. 2), кг·м²;0,000797917;0,000146743;;\r\n"),
            std::string::npos);
  EXPECT_EQ(r.dynamicsFitMissing, "");
}

// Why a line is missing, as the window says it.
TEST(MissingInputs, TheReasonForAMissingLineIsTheRealOne) {
  ReportTexts t = HandTexts();
  t.Cell[6] = {};
  t.Cell[7] = {};  // table 2: one row with readings
  Results r = ProcessResults(t);
  EXPECT_EQ(r.dynamicsFitMissing, "в таблице 2 меньше двух строк с отсчётами");
  ASSERT_FALSE(r.notes.empty());
  EXPECT_EQ(r.notes.back(),
            "I в таблице 1 вычислен при Mтр = 0: для момента сил трения нужна таблица 2, а прямая "
            "M(ε) по ней не проведена — в таблице 2 меньше двух строк с отсчётами.");

  t = HandTexts();
  t.Cell[5] = t.Cell[7] = {"2,00", "", "", "", ""};  // every row of table 2 at eps = 10
  r = ProcessResults(t);
  EXPECT_EQ(r.dynamicsFitMissing, "у всех строк таблицы 2 одно и то же ε");

  t = HandTexts();
  for (int i = 5; i < 10; ++i) t.Cell[static_cast<std::size_t>(i)] = {};
  t.Mfield = "";  // table 1 without M, table 2 without readings
  r = ProcessResults(t);
  EXPECT_EQ(r.dynamicsFitMissing, "в таблице 2 нет строк с отсчётами");
  EXPECT_EQ(r.notes.back(),
            "Прямая I(r²) по таблице 1 не проведена: в таблице 1 меньше двух строк, где "
            "вычислены I и r.");

  EXPECT_TRUE(ProcessResults(ReportTexts{}).notes.empty());  // nothing to explain
}

// Identical readings have no spread: S is exactly 0 and the mean is the reading itself.
class IdenticalReadings : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(IdenticalReadings, HaveASpreadOfExactlyZero) {
  const std::vector<std::string>& cells = GetParam();
  ReportTexts t = HandTexts();
  for (std::size_t k = 0; k < 5; ++k) t.Cell[0][k] = k < cells.size() ? cells[k] : "";
  const Results r = ProcessResults(t);
  const RowResult& row = *FindRow(r, 1, 1);
  ASSERT_TRUE(row.S);
  EXPECT_EQ(*row.S, 0.0);
  EXPECT_EQ(row.tMean, StoreDouble(StrToFloat(cells.front())));
  EXPECT_EQ(row.dt, kClockResolution);
  const std::string csv = ResultsCsv(r);
  const std::string mean = CsvNumber(row.tMean);
  EXPECT_NE(csv.find(";" + mean + ";0;0,01;"), std::string::npos) << csv;
}

INSTANTIATE_TEST_SUITE_P(Rows, IdenticalReadings,
                         testing::Values(std::vector<std::string>{"6,73", "6,73", "6,73", "6,73",
                                                                  "6,73"},
                                         std::vector<std::string>{"6,73", " 6,73", "6,730"},
                                         std::vector<std::string>{"0,1", "0,1", "0,1", "0,1"},
                                         std::vector<std::string>{"12,47", "12,47"}));

// The stopwatch never shows a zero or negative time: such a reading is flagged, whatever the row's
// inputs, and it still counts.
struct NonPositiveCase {
  const char* reading;
  const char* h;  // "" leaves the path rule without h
};

class NonPositiveReading : public testing::TestWithParam<NonPositiveCase> {};

TEST_P(NonPositiveReading, IsFlagged) {
  ReportTexts t;
  t.Param[0] = "0,1";
  t.Cell[0] = {"6,50", GetParam().reading, "", "", ""};
  t.Hfield = GetParam().h;
  t.Mfield = "0,050";
  const Results r = ProcessResults(t);
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0].n, 2);
  EXPECT_EQ(r.rows[0].flagged, (std::array<bool, 5>{false, true, false, false, false}));
}

INSTANTIATE_TEST_SUITE_P(Check, NonPositiveReading,
                         testing::Values(NonPositiveCase{"0", "0,40"},
                                         NonPositiveCase{"0,00", "0,40"},
                                         NonPositiveCase{"-0", "0,40"},
                                         NonPositiveCase{"-6,50", "0,40"},
                                         NonPositiveCase{"-0,01", ""}, NonPositiveCase{"0", " "},
                                         NonPositiveCase{"-1E-300", "абв"}));

}  // namespace
}  // namespace oberbeck::results
