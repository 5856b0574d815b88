#include "report/report.h"

#include <optional>

#include "report/codepage.h"
#include "report/html_text.h"

namespace oberbeck {

const char* const kReportFileName = "Результаты измерений.html";

namespace {

// The heading rows shared by both tables (lines 6 and 7, again 57 and 58).
constexpr const char* kHeadingParameters =
    "<tr><td colspan=2 rowspan=2 width=45><b>Измеряемые параметры";
constexpr const char* kHeadingNumbers =
    "<td colspan=5><b><center>№ измерения<td "
    "width=45><b><center>&nbsp;&nbsp;&nbsp;&nbsp;Примечание";

// The last line of row i's block: the fixed data of the bench and the fields h, m and r.
std::string NoteLine(int row, const ReportTexts& texts) {
  switch (row) {
    case 1:
      return "  <td>l = 0,02 м";
    case 2:
      return "  <td>d = 0,02 м";
    case 3:
      return "  <td>R = 0,025 м";
    case 4:
    case 6:
      return "  <td>h = " + HtmlText(texts.Hfield) + " м";
    case 5:
      return "  <td>m = " + HtmlText(texts.Mfield) + " кг";
    case 7:
      return "  <td>r = " + HtmlText(texts.Rfield) + " м";
    default:
      return "  <td>&nbsp;";
  }
}

// The nine lines of row i (1..10); table 2 numbers its rows from 1 again.
void AppendRowBlock(std::vector<std::string>& lines, int row, const ReportTexts& texts) {
  const bool firstTable = TableOfRow(row) == 1;
  const int n = RowInTable(row);
  const std::string param = HtmlText(texts.Param[row - 1]);
  lines.push_back("<tr>");
  if (firstTable) {
    lines.push_back("  <td>r<sub>" + std::to_string(n) + "</sub> = " + param + " м");
  } else {
    lines.push_back("  <td>m<sub>" + std::to_string(n) + "</sub> = " + param + " кг");
  }
  lines.push_back("  <td>t , c");
  for (int col = 1; col <= kMeasurements; ++col) {
    lines.push_back("  <td><center>" + HtmlText(texts.Cell[row - 1][col - 1]));
  }
  lines.push_back(NoteLine(row, texts));
}

}  // namespace

std::string& ReportTextAt(ReportTexts& texts, int k) {
  if (k < kRows) return texts.Param[static_cast<std::size_t>(k)];
  if (k < kReportTextH) {
    const auto cell = static_cast<std::size_t>(k - kRows);
    return texts.Cell[cell / kMeasurements][cell % kMeasurements];
  }
  if (k == kReportTextH) return texts.Hfield;
  if (k == kReportTextH + 1) return texts.Mfield;
  return texts.Rfield;
}

std::vector<std::string> ReportLines(const ReportTexts& texts) {
  std::vector<std::string> lines;
  lines.reserve(106);
  lines.push_back("<html><title></title>");
  lines.push_back("<body>");
  lines.push_back(
      "<h2><center>ИЗУЧЕНИЕ ДИНАМИКИ ПОСТУПАТЕЛЬНОГО И ВРАЩАТЕЛЬНОГО ДВИЖЕНИЯ ТВЕРДОГО "
      "ТЕЛА</center></h2>");
  lines.push_back(
      "<h3><b>Таблица 1 - Экспериментальная зависимость времени падения груза от момента инерции "
      "привесок.</b></h3>");
  lines.push_back("<table border=1>");
  lines.push_back(kHeadingParameters);
  lines.push_back(kHeadingNumbers);
  lines.push_back(
      "<tr><td width=50><b><center>1<td width=50><b><center>2<td width=50><b><center>3"
      "<td width=50><b><center>4<td width=50><b><center>5<td>m<sub>0</sub> = 0,2 кг");
  for (int row = 1; row <= kRowsPerTable; ++row) AppendRowBlock(lines, row, texts);
  lines.push_back("</table>");
  lines.push_back(
      "<h3><b>Таблица 2 - Экспериментальная зависимость времени падения груза от его "
      "массы.</b></h3>");
  lines.push_back("<table border=1>");
  lines.push_back(kHeadingParameters);
  lines.push_back(kHeadingNumbers);
  // The fifth column heading of table 2 is an empty cell, and this row has no note cell.
  lines.push_back(
      "<tr><td width=50><b><center>1<td width=50><b><center>2<td width=50><b><center>3"
      "<td width=50><b><center>4<td width=50>");
  for (int row = kRowsPerTable + 1; row <= kRows; ++row) AppendRowBlock(lines, row, texts);
  lines.push_back("</table>");
  lines.push_back("</body></html>");
  return lines;
}

std::string ReportBytes(const ReportTexts& texts) {
  std::string bytes;
  for (const std::string& line : ReportLines(texts)) {
    // Every character of the lines is one of Windows-1251: the literals are, and HtmlText made the
    // texts of the controls so.
    bytes += ToWindows1251(line).value();
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace oberbeck
