// The processing of the readings: a hand-computed case digit by digit, the rules for rows and
// cells, and lines through few points.
#include "results/results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "hand_texts.h"
#include "results/columns.h"
#include "results/csv.h"
#include "results/stats.h"

namespace oberbeck::results {
namespace {

// ---- A hand-computed case (HandTexts) ----

void ExpectValue(double actual, double expected, const char* what) {
  // The tolerance is relative, with a tiny absolute floor: an expected 0.25 may be off by about
  // 2.5e-13, while an expected 0 would still allow 1e-17.
  EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-12 + 1e-17) << what;
}

TEST(HandComputed, RowsDigitByDigit) {
  const Results r = ProcessResults(HandTexts());
  // Of the ten row slots only the six with readings come back. FindRow gives a null pointer for a
  // row left out, so this count is asserted before its results are dereferenced.
  ASSERT_EQ(r.rows.size(), 6u);
  const RowResult& t2r2 = *FindRow(r, 2, 2);
  EXPECT_EQ(t2r2.n, 3);
  ExpectValue(t2r2.tMean, 2.0, "t");
  ASSERT_TRUE(t2r2.S);
  ExpectValue(*t2r2.S, 0.02, "S");
  // Three readings: the random part is 4.30*0.02/sqrt(3) = 0.049652, joined in quadrature with
  // 0.01 for the reading itself: sqrt(0.049652^2 + 0.01^2) = 0.050649.
  ExpectValue(t2r2.dt, 0.05064911976859354, "dt");
  // a = 2h/t^2 = 2*0.5/2^2 = 0.25, and eps = a/R = 0.25/0.025 = 10. With g = 9.8, M = m*R*(g - a)
  // = 0.1*0.025*9.55 = 0.023875.
  ExpectValue(*t2r2.a, 0.25, "a");
  ExpectValue(*t2r2.eps, 10.0, "eps");
  ExpectValue(*t2r2.M, 0.023875, "M");
  EXPECT_FALSE(t2r2.I);
  ExpectValue(*FindRow(r, 2, 1)->M, 0.012171875, "M 2.1");
  EXPECT_FALSE(FindRow(r, 2, 1)->S);
  ExpectValue(FindRow(r, 2, 1)->dt, 0.01, "dt of one reading");
  ExpectValue(*FindRow(r, 2, 3)->M, 0.044, "M 2.3");
  // Table 1 needs the friction from table 2's line first: I = (M - M_fr)/eps = (0.023875 -
  // 0.01271875)/10 = 0.001115625.
  ExpectValue(*FindRow(r, 1, 1)->I, 0.001115625, "I 1.1");
  ExpectValue(*FindRow(r, 1, 2)->I, 0.00258828125, "I 1.2");
  ExpectValue(*FindRow(r, 1, 3)->I, 0.00465, "I 1.3");
  ExpectValue(*FindRow(r, 1, 2)->eps, 40.0 / 9.0, "eps 1.2");
}

TEST(HandComputed, FitsDigitByDigit) {
  const Results r = ProcessResults(HandTexts());
  ASSERT_TRUE(r.dynamicsFit && r.steinerFit);
  EXPECT_TRUE(r.frictionFromTable2);
  EXPECT_EQ(r.dynamicsFit->points, 3);
  // The line is M against eps, through (2.5; 0.012171875), (10; 0.023875) and (40; 0.044). The
  // mean eps is 17.5 and Sxx = 787.5; Sxy = 0.628359375, so the slope is Sxy/Sxx = 0.000797917.
  ExpectValue(r.dynamicsFit->slope.value, 383.0 / 480000.0, "I");
  ExpectValue(r.dynamicsFit->intercept.value, 407.0 / 32000.0, "M_fr");
  // This is the plain standard error, without a Student factor: sqrt(SSR/(n - 2)/Sxx), where three
  // points leave one degree of freedom.
  EXPECT_NEAR(*r.dynamicsFit->slope.error, 0.00014674319341902988, 1e-15);
  EXPECT_NEAR(*r.dynamicsFit->intercept.error, 0.003499602118588044, 1e-14);
  ExpectValue(r.steinerFit->slope.value, 27521.0 / 627200.0, "4m0");
  // I0 is a difference of close numbers: its rounding is that of the terms, ~1e-18.
  EXPECT_NEAR(r.steinerFit->intercept.value, 6603.0 / 8960000.0, 1e-16);
  EXPECT_NEAR(*r.steinerFit->slope.error, 0.002082216691497024, 1e-13);
  EXPECT_NEAR(*r.steinerFit->intercept.error, 0.00011900859665505733, 1e-14);

  ASSERT_TRUE(r.inertia && r.friction && r.fourM0 && r.inertia0 && r.benchInertia);
  ExpectValue(*r.inertia->bench, 0.013046666666666668, "bench I");
  ExpectValue(*r.benchInertia, 0.013046666666666668, "bench I");
  ExpectValue(*r.friction->bench, 0.003, "bench M_fr");
  ExpectValue(*r.fourM0->bench, 0.8, "bench 4m0");
  ExpectValue(*r.inertia0->bench, 0.005046666666666667, "bench I0");
  // The deviations, six digits as the CSV shows them.
  EXPECT_EQ(CsvNumber(*r.inertia->deviationPercent), "-93,8841");
  // Deviations are signed and relative to the bench's value: (0.01271875 - 0.003)/0.003*100 =
  // 323.958.
  EXPECT_EQ(CsvNumber(*r.friction->deviationPercent), "323,958");
  EXPECT_EQ(CsvNumber(*r.fourM0->deviationPercent), "-94,5151");
  EXPECT_EQ(CsvNumber(*r.inertia0->deviationPercent), "-85,3975");
}

// The whole CSV of the hand-computed case, byte for byte.
TEST(HandComputed, CsvBytes) {
  // Readings keep their typed form ("2,00") while computed values get six significant digits
  // without trailing zeros ("2"). Fields are split by semicolons because the comma is the decimal
  // sign. The last column lists the numbers of the flagged readings, so "1 2 3" means that all
  // three are out.
  const std::string expected =
      "\xEF\xBB\xBF"
      "Таблица;Строка;r, м;m, кг;h, м;n;t1, с;t2, с;t3, с;t4, с;t5, с;t ср, с;S, с;Δt, с;"
      "a, м/с²;ε, рад/с²;M, Н·м;I, кг·м²;Вне допуска\r\n"
      "1;1;0,1;0,1;0,5;1;2,00;;;;;2;;0,01;0,25;10;0,023875;0,00111563;1\r\n"
      "1;2;0,2;0,1;0,5;1;3,00;;;;;3;;0,01;0,111111;4,44444;0,0242222;0,00258828;1\r\n"
      "1;3;0,3;0,1;0,5;1;4,00;;;;;4;;0,01;0,0625;2,5;0,0243438;0,00465;1\r\n"
      "2;1;0,1;0,05;0,5;1;4,00;;;;;4;;0,01;0,0625;2,5;0,0121719;;1\r\n"
      "2;2;0,1;0,1;0,5;3;2,00;2,02;1,98;;;2;0,02;0,0506491;0,25;10;0,023875;;1 2 3\r\n"
      "2;3;0,1;0,2;0,5;1;1,00;;;;;1;;0,01;1;40;0,044;;1\r\n"
      "\r\n"
      "Величина;Значение;Погрешность;Установка;Отклонение, %\r\n"
      "I (табл. 2), кг·м²;0,000797917;0,000146743;0,0130467;-93,8841\r\n"
      "Mтр (табл. 2), Н·м;0,0127188;0,0034996;0,003;323,958\r\n"
      "4m₀ (табл. 1), кг;0,0438791;0,00208222;0,8;-94,5151\r\n"
      "I₀ (табл. 1), кг·м²;0,000736942;0,000119009;0,00504667;-85,3975\r\n";
  EXPECT_EQ(ResultsCsv(ProcessResults(HandTexts())), expected);
}

// ---- Rows and cells ----

TEST(Rows, ZeroOneAndFiveReadings) {
  ReportTexts t;
  t.Param = {"0,1", "0,1", "0,1", "", "", "", "", "", "", ""};
  // A parameter alone does not make a row. The next two keep their numbers 2 and 3 in FindRow
  // although they stand first and second in `rows`.
  t.Cell[0] = {"", "", "", "", ""};
  t.Cell[1] = {"", "", "6,50", "", ""};
  t.Cell[2] = {"6,50", "6,52", "6,54", "6,56", "6,58"};
  t.Hfield = "0,40";
  t.Mfield = "0,05";
  const Results r = ProcessResults(t);
  ASSERT_EQ(r.rows.size(), 2u);  // the row without readings is left out
  EXPECT_EQ(FindRow(r, 1, 1), nullptr);
  const RowResult& one = *FindRow(r, 1, 2);
  EXPECT_EQ(one.n, 1);
  EXPECT_DOUBLE_EQ(one.tMean, 6.5);
  EXPECT_FALSE(one.S);
  EXPECT_EQ(one.dt, 0.01);
  const RowResult& five = *FindRow(r, 1, 3);
  EXPECT_EQ(five.n, 5);
  EXPECT_NEAR(five.tMean, 6.54, 1e-12);
  // S = sqrt((4+1+0+1+4)*0,02^2/4) = sqrt(0,001) = 0,0316228;
  // dt = sqrt((2,78*0,0316228/sqrt(5))^2 + 0,0001) = sqrt(0,0393151^2 + 0,0001) = 0,0405670.
  EXPECT_NEAR(*five.S, std::sqrt(0.001), 1e-12);
  EXPECT_NEAR(five.dt, std::sqrt(std::pow(2.78 * std::sqrt(0.001) / std::sqrt(5.0), 2) + 1e-4),
              1e-12);
  EXPECT_EQ(CsvNumber(*five.S), "0,0316228");
  EXPECT_EQ(CsvNumber(five.dt), "0,040567");
  EXPECT_EQ(five.paramText, "0,1");
  EXPECT_EQ(five.cells[4], "6,58");
}

TEST(Rows, StudentCoefficients) {
  // The argument is the number of readings, not the degrees of freedom: 2 readings have one degree
  // of freedom, hence 12.71.
  EXPECT_EQ(StudentCoefficient95(2), 12.71);
  EXPECT_EQ(StudentCoefficient95(3), 4.30);
  EXPECT_EQ(StudentCoefficient95(4), 3.18);
  EXPECT_EQ(StudentCoefficient95(5), 2.78);
  // Two readings: dt = sqrt((12,71*S/sqrt(2))^2 + 0,01^2), S = 0,02/sqrt(2) for 6,50 and 6,52.
  const Sample s = MakeSample({6.50, 6.52});
  EXPECT_NEAR(*s.S, 0.02 / std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(s.dt, std::sqrt(std::pow(12.71 * 0.01, 2) + 1e-4), 1e-12);
}

TEST(Rows, NonNumericCellsAreSkipped) {
  ReportTexts t;
  t.Param[0] = "0,1";
  // Only "  6,52 " and "6,54" count, giving the mean 6.53: surrounding spaces are accepted, but a
  // decimal point or a trailing letter rules a cell out.
  t.Cell[0] = {"6.50", "abc", "  6,52 ", "6,5a", "6,54"};
  t.Param[1] = "0,1";
  // 1E400 is beyond the range of a double and counts as no number. With no usable cell the whole
  // row is left out, so one row remains.
  t.Cell[1] = {"x", " ", "1E400", "--1", "6,5,0"};
  t.Hfield = "0,40";
  t.Mfield = "0,05";
  const Results r = ProcessResults(t);
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0].n, 2);
  EXPECT_NEAR(r.rows[0].tMean, 6.53, 1e-12);
  EXPECT_EQ(r.rows[0].cells[0], "6.50");  // the texts stay as typed
}

TEST(Rows, ZeroOrNegativeHOrTimeLeaveThePhysicsEmpty) {
  ReportTexts t = HandTexts();
  // Without a positive height there is no acceleration to compute, yet the row stays in the
  // results with its readings.
  t.Hfield = "0";
  Results r = ProcessResults(t);
  EXPECT_FALSE(FindRow(r, 1, 1)->a);
  t = HandTexts();
  t.Cell[0] = {"-2,00", "2,00", "", "", ""};  // mean 0: counted, no physics
  r = ProcessResults(t);
  EXPECT_EQ(FindRow(r, 1, 1)->n, 2);
  EXPECT_EQ(FindRow(r, 1, 1)->tMean, 0.0);
  EXPECT_FALSE(FindRow(r, 1, 1)->a);
}

TEST(Rows, AFallFasterThanFreeFallIsKeptAsComputed) {
  // a = 2*0,5/0,3^2 = 11,1 > g: M = m*R*(g - a) < 0, kept; the bench never offers such a time.
  ReportTexts t = HandTexts();
  t.Cell[0] = {"0,30", "", "", "", ""};
  const Results r = ProcessResults(t);
  const RowResult& row = *FindRow(r, 1, 1);
  ASSERT_TRUE(row.M && row.I);
  EXPECT_LT(*row.M, 0.0);
  EXPECT_TRUE(row.flagged[0]);
}

TEST(Rows, ExtremeTextsGiveNoNaNAndNoInfinity) {
  // The magnitudes sit where intermediate results leave the range of a double: 1E-300 squared
  // underflows to zero, and the cube of 1E150 overflows. Each pair is tried in both roles.
  const char* texts[] = {"1E150", "-1E150", "1E-300", "0", "-0", "4,9E-324", "1E151", "1E-150"};
  for (const char* a : texts) {
    for (const char* b : texts) {
      ReportTexts t;
      for (auto& p : t.Param) p = a;
      for (auto& row : t.Cell) row = {a, b, "2,00", b, a};
      t.Hfield = b;
      t.Mfield = a;
      t.Rfield = b;
      const Results r = ProcessResults(t);
      const std::string csv = ResultsCsv(r);
      for (const RowResult& row : r.rows) {
        // An absent value passes as 0: the rule is that a result is either left empty or finite.
        for (const double v : {row.tMean, row.dt, row.S.value_or(0), row.a.value_or(0),
                               row.eps.value_or(0), row.M.value_or(0), row.I.value_or(0)}) {
          EXPECT_TRUE(std::isfinite(v)) << a << " " << b;
        }
      }
      for (const auto* fit : {&r.dynamicsFit, &r.steinerFit}) {
        if (*fit) {
          EXPECT_TRUE(std::isfinite((*fit)->slope.value) && std::isfinite((*fit)->intercept.value));
        }
      }
    }
  }
}

// ---- Fits ----

TEST(Fits, ALineThroughTwoPointsHasNoErrors) {
  ReportTexts t = HandTexts();
  // Cells 0 to 4 belong to table 1 and 5 to 9 to table 2, so index 7 is row 3 of table 2.
  t.Cell[7] = {"", "", "", "", ""};  // table 2: rows 1 and 2 only
  const Results r = ProcessResults(t);
  ASSERT_TRUE(r.dynamicsFit);
  EXPECT_EQ(r.dynamicsFit->points, 2);
  // Through (2,5; 0,012171875) and (10; 0,023875): I = 0,011703125/7,5 = 0,00156041667,
  // M_fr = 0,012171875 - 2,5*0,00156041667 = 0,00827083333.
  EXPECT_NEAR(r.dynamicsFit->slope.value, 0.011703125 / 7.5, 1e-15);
  EXPECT_NEAR(r.dynamicsFit->intercept.value, 0.012171875 - 2.5 * 0.011703125 / 7.5, 1e-15);
  // With two points n - 2 is zero, so the scatter cannot be estimated. The errors are absent, not
  // zero, and the CSV field is empty.
  EXPECT_FALSE(r.dynamicsFit->slope.error);
  EXPECT_FALSE(r.dynamicsFit->intercept.error);
  ASSERT_TRUE(r.inertia);
  EXPECT_FALSE(r.inertia->fitted.error);
  const std::string csv = ResultsCsv(r);
  EXPECT_NE(csv.find("\r\nI (табл. 2), кг·м²;0,00156042;;0,0130467;"), std::string::npos) << csv;
}

TEST(Fits, WithoutTable2TheFrictionIsZero) {
  ReportTexts t = HandTexts();
  t.Cell[6] = {"", "", "", "", ""};
  t.Cell[7] = {"", "", "", "", ""};  // table 2: one row left
  const Results r = ProcessResults(t);
  EXPECT_FALSE(r.dynamicsFit);
  EXPECT_FALSE(r.frictionFromTable2);
  EXPECT_FALSE(r.inertia || r.friction);
  // I = M/eps: row 1 0,023875/10.
  EXPECT_NEAR(*FindRow(r, 1, 1)->I, 0.0023875, 1e-15);
  // Table 1 still gets its own line, since its rows need only a friction value, here zero.
  ASSERT_TRUE(r.steinerFit);
  // The CSV keeps the lines, with the bench's values only.
  const std::string csv = ResultsCsv(r);
  EXPECT_NE(csv.find("\r\nI (табл. 2), кг·м²;;;0,0130467;\r\nMтр (табл. 2), Н·м;;;0,003;\r\n"),
            std::string::npos)
      << csv;
}

TEST(Fits, PointsOfOneXGiveNoLine) {
  ReportTexts t = HandTexts();
  // Row 2 of table 2 already has the mean 2, so all three points share one eps while their M
  // differ: Sxx is zero and no slope exists.
  t.Cell[5] = {"2,00", "", "", "", ""};
  t.Cell[7] = {"2,00", "", "", "", ""};  // every row of table 2 at eps = 10
  const Results r = ProcessResults(t);
  EXPECT_FALSE(r.dynamicsFit);
  EXPECT_FALSE(r.frictionFromTable2);
  EXPECT_FALSE(FitLine({{1.0, 2.0}, {1.0, 3.0}, {1.0, 4.0}}));
  EXPECT_FALSE(FitLine({{1.0, 2.0}}));
  EXPECT_FALSE(FitLine({}));
  EXPECT_FALSE(FitLine({{1e300, 1.0}, {-1e300, 2.0}}));  // Sxx overflows: no line
}

TEST(Fits, ExactLineHasZeroErrors) {
  // The points lie on y = 2x + 1, and the sums are small numbers held exactly (Sxx = 5, Sxy = 10),
  // so exact comparison is justified. Four points leave two degrees of freedom, so the errors are
  // present and equal to zero.
  const std::optional<LineFit> fit = FitLine({{1, 3}, {2, 5}, {3, 7}, {4, 9}});
  ASSERT_TRUE(fit);
  EXPECT_EQ(fit->slope.value, 2.0);
  EXPECT_EQ(fit->intercept.value, 1.0);
  EXPECT_EQ(*fit->slope.error, 0.0);
  EXPECT_EQ(*fit->intercept.error, 0.0);
}

}  // namespace
}  // namespace oberbeck::results
