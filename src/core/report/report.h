#pragma once
// The results report: both measurement tables as an HTML page of exactly 106 lines, each ending in
// CR LF, in the Windows-1251 code page without a byte-order mark.
// Texts taken from the controls are written as HTML text (& < > " as entities) and a character that
// Windows-1251 cannot hold as its numeric character reference, so nothing typed is lost and nothing
// typed can change the page's markup.

#include <array>
#include <string>
#include <vector>

#include "tables/grid_shape.h"

namespace oberbeck {

// The texts the report takes from the window, UTF-8.
struct ReportTexts {
  std::array<std::string, kRows> Param;                            // ParamEdit[1..10] at [0..9]
  std::array<std::array<std::string, kMeasurements>, kRows> Cell;  // tab_t[i, j] at [i-1][j-1]
  std::string Hfield;                                              // Edit61
  std::string Mfield;                                              // Edit8
  std::string Rfield;                                              // Edit9

  bool operator==(const ReportTexts&) const = default;
};

// The 63 texts in one numbering, for code that goes through all of them: 0..9 the parameters,
// 10..59 the cells row by row, 60 h, 61 m, 62 r.
inline constexpr int kReportTextH = kRows + kRows * kMeasurements;
inline constexpr int kReportTextCount = kReportTextH + 3;
std::string& ReportTextAt(ReportTexts& texts, int k);
inline const std::string& ReportTextAt(const ReportTexts& texts, int k) {
  return ReportTextAt(const_cast<ReportTexts&>(texts), k);
}

// The report's 106 lines, UTF-8, without line ends, texts of the controls already escaped.
std::vector<std::string> ReportLines(const ReportTexts& texts);

// The file's bytes: the lines in Windows-1251, each followed by CR LF.
std::string ReportBytes(const ReportTexts& texts);

// The report's file name, UTF-8: "Результаты измерений.html".
extern const char* const kReportFileName;

}  // namespace oberbeck
