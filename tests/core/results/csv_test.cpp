// The processing's CSV: numbers to six significant digits with a decimal comma, cell texts that
// would break the file or run as a spreadsheet formula, and the file of an empty grid.
#include "results/csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "results/results.h"

namespace oberbeck::results {
namespace {

TEST(Csv, Numbers) {
  EXPECT_EQ(CsvNumber(0.0), "0");
  EXPECT_EQ(CsvNumber(-0.0), "0");
  EXPECT_EQ(CsvNumber(1.0), "1");
  EXPECT_EQ(CsvNumber(12.71), "12,71");
  EXPECT_EQ(CsvNumber(-0.0218435), "-0,0218435");
  EXPECT_EQ(CsvNumber(0.0050466666666), "0,00504667");
  EXPECT_EQ(CsvNumber(123456.7), "123457");
  EXPECT_EQ(CsvNumber(1234567.0), "1234570");
  EXPECT_EQ(CsvNumber(999999.5), "1000000");  // rounded to six digits: 1,00000E6
  EXPECT_EQ(CsvNumber(0.000012345678), "0,0000123457");
  EXPECT_EQ(CsvNumber(1.5e-9), "0,0000000015");
  EXPECT_EQ(CsvNumber(1.5e-10), "1,5E-10");
  EXPECT_EQ(CsvNumber(-1.5e-12), "-1,5E-12");
  EXPECT_EQ(CsvNumber(1e15), "1E15");
  EXPECT_EQ(CsvNumber(1.23456789e300), "1,23457E300");
  EXPECT_EQ(CsvNumber(4.9e-324), "4,94066E-324");
  EXPECT_EQ(CsvNumber(std::nan("")), "");
  EXPECT_EQ(CsvNumber(INFINITY), "");
}

TEST(Csv, CellTextsAreQuotedWhenTheyWouldBreakTheFile) {
  ReportTexts t;
  t.Param[0] = "0,1";
  t.Cell[0] = {"a;b", "say \"6,5\"", "x\r\ny", "6,50", "bad\xff\x00z"};
  t.Cell[0][4] = std::string("bad\xff\0z", 6);
  t.Hfield = "0,40";
  t.Mfield = "0,05";
  const std::string csv = ResultsCsv(ProcessResults(t));
  EXPECT_NE(csv.find("\r\n1;1;0,1;0,05;0,4;1;\"a;b\";\"say \"\"6,5\"\"\";\"x\r\ny\";6,50;"
                     "bad\xEF\xBF\xBD\xEF\xBF\xBDz;6,5;;0,01;"),
            std::string::npos)
      << csv;
}

TEST(Csv, CellTextsThatASpreadsheetWouldRunAsFormulasStayText) {
  ReportTexts t;
  t.Param[0] = "0,1";
  t.Cell[0] = {"=1+1", "@SUM(A1)", "+7 a", "-6,5", "6,50"};
  t.Hfield = "0,40";
  t.Mfield = "0,05";
  const std::string csv = ResultsCsv(ProcessResults(t));
  // A negative reading is a number and is written as typed; the formulas become texts.
  EXPECT_NE(csv.find(";'=1+1;'@SUM(A1);'+7 a;-6,5;6,50;"), std::string::npos) << csv;
}

TEST(Csv, EmptyGrid) {
  EXPECT_EQ(ResultsCsv(ProcessResults(ReportTexts{})),
            "\xEF\xBB\xBF"
            "Таблица;Строка;r, м;m, кг;h, м;n;t1, с;t2, с;t3, с;t4, с;t5, с;t ср, с;S, с;Δt, с;"
            "a, м/с²;ε, рад/с²;M, Н·м;I, кг·м²;Вне допуска\r\n"
            "\r\n"
            "Величина;Значение;Погрешность;Установка;Отклонение, %\r\n"
            "I (табл. 2), кг·м²;;;;\r\n"
            "Mтр (табл. 2), Н·м;;;0,003;\r\n"
            "4m₀ (табл. 1), кг;;;0,8;\r\n"
            "I₀ (табл. 1), кг·м²;;;0,00504667;\r\n");
}

}  // namespace
}  // namespace oberbeck::results
