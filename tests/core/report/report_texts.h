#pragma once
// Texts of the window shared by the report's tests.

#include "report/report.h"

namespace oberbeck::test {

// Every field and cell empty.
inline ReportTexts EmptyTexts() {
  return {};
}

// A filled grid: times with a decimal comma, parameters, blanks kept, characters special in HTML,
// Latin, Cyrillic and characters outside Windows-1251. golden/make_golden.py holds the same texts.
inline ReportTexts FilledTexts() {
  ReportTexts t;
  t.Param = {"0,02", "0,04", "a<b & \"c\" > d", "  0,08 ", "",
             "0,1",  "0,15", "😀 中 Ü abc",      "€ №5",    "0,3"};
  t.Cell = {{{"6,30", "6,31", "6,29", "6,30", "6,32"},
             {"7,01", "", "7,05", "", ""},
             {"<td>", "&nbsp;", "\"q\"", "x>y", "8,00"},
             {"9,10", "9,11", "9,12", "9,13", "9,14"},
             {"", "", "", "", ""},
             {"5,0", "4,9", "5,1", "5,0", "5,0"},
             {"Latin text", "Ёлка", "éè", "中文", "😀"},
             {"3,3", "3,3", "3,3", "3,3", "3,3"},
             {"2,20", "2,21", "", "", ""},
             {"1,99", "2,00", "2,01", "2,02", "2,03"}}};
  t.Hfield = "0,40";
  t.Mfield = "0,050 <m>";
  t.Rfield = "0,17 & r";
  return t;
}

}  // namespace oberbeck::test
