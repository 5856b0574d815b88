// The results as a CSV file for spreadsheets. Other programs read it: keep its layout fixed.
//
// Bytes: UTF-8 with a byte-order mark (EF BB BF), every line ended by CR LF, fields separated by
// ';'. A field that holds ';', '"', CR or LF is put in double quotes with its '"' doubled
// (RFC 4180); other fields are written as they are. A cell text that is not a number and begins
// with '=', '+', '-', '@', a tab or CR gets an apostrophe in front, so that a spreadsheet shows it
// as text instead of running it as a formula (a report opened from elsewhere can hold any text). A
// text that is not well-formed UTF-8 has each bad byte replaced by U+FFFD, and NUL becomes U+FFFD
// too, so the file is always valid UTF-8.
//
// Numbers: six significant digits, rounded to nearest (std::to_chars, independent of the locale),
// decimal comma, trailing zeros after the comma dropped, no exponent when 1e-9 <= |x| < 1e15
// (0,0050002; 12,71; 123457), otherwise "E" and the exponent (1,5E-12). Zero is "0". Integers (the
// table and row numbers, n) are written as integers. A value that does not exist is an empty field.
//
// First block: the header line
//   Таблица;Строка;r, м;m, кг;h, м;n;t1, с;t2, с;t3, с;t4, с;t5, с;t ср, с;S, с;Δt, с;a, м/с²;
//   ε, рад/с²;M, Н·м;I, кг·м²;Вне допуска
// (one line), then one line per row with readings, table 1 before table 2: the table (1, 2), the
// row within it (1..5), r, m and h as numbers (empty when not a number), n, the five cell texts as
// typed, t ср, S, Δt, a, ε, M, I (table 1 only) and the columns 1..5 of the flagged readings
// separated by blanks ("2 5"; empty when none). Then one empty line, then the fits block:
//   Величина;Значение;Погрешность;Установка;Отклонение, %
//   I (табл. 2), кг·м²;...
//   Mтр (табл. 2), Н·м;...
//   4m₀ (табл. 1), кг;...
//   I₀ (табл. 1), кг·м²;...
// always these four lines: the fitted value, its standard error (empty below 3 points), the bench's
// value (for I only when table 2's r is a number) and the deviation in %; value, error and
// deviation are empty when there is no fit.

#include "results/csv.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "numbers/decimal_text.h"
#include "numbers/double_chars.h"
#include "numbers/errors.h"
#include "report/utf8.h"
#include "results/columns.h"
#include "results/results.h"

namespace oberbeck::results {

namespace {

constexpr int kSignificantDigits = 6;

// `text` as well-formed UTF-8 without NUL.
std::string CleanText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t cp = DecodeUtf8(text, pos);
    if (cp == 0) {
      out += EncodeUtf8(kReplacementCharacter);
    } else if (cp == kReplacementCharacter) {
      out += EncodeUtf8(cp);  // a bad byte, or U+FFFD itself
    } else {
      out.append(text.substr(start, pos - start));
    }
  }
  return out;
}

bool IsNumber(const std::string& text) {
  try {
    StrToFloat(text);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// A text a spreadsheet would take for a formula, made plain text ("=1+1" -> "'=1+1"); a negative
// number such as "-0,5" stays a number.
std::string NotAFormula(std::string text) {
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos &&
      !IsNumber(text)) {
    text.insert(0, 1, '\'');
  }
  return text;
}

}  // namespace

std::string CsvField(std::string_view text) {
  const std::string clean = NotAFormula(CleanText(text));
  if (clean.find_first_of(";\"\r\n") == std::string::npos) return clean;
  std::string quoted = "\"";
  for (const char c : clean) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string CsvNumber(double value) {
  if (!std::isfinite(value)) return "";  // never happens: the results hold only finite values
  if (value == 0.0) return "0";
  // d.ddddde[+-]X: the digits and the decimal exponent, correctly rounded.
  char buffer[64];
  const std::to_chars_result result = DoubleToChars(
      buffer, buffer + sizeof buffer, value, std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  const bool negative = text.front() == '-';
  std::string digits;
  for (const char c : text.substr(0, e)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  // Built by appending: g++ 12 at -O3 misreads a chain of string + string as an overlapping copy.
  std::string out = negative ? "-" : "";
  if (exponent >= -9 && exponent < 15) {
    if (exponent < 0) {
      out += "0,";
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    } else {
      const auto intDigits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
      } else {
        out.append(digits, 0, intDigits);
        out += ',';
        out.append(digits, intDigits);
      }
    }
  } else {
    out += digits.front();
    if (digits.size() > 1) {
      out += ',';
      out.append(digits, 1);
    }
    out += 'E';
    out += std::to_string(exponent);
  }
  return out;
}

std::string FixedNumber(double value, int decimals) {
  if (!std::isfinite(value)) return "";
  char buffer[400];  // the largest double has 309 integer digits
  const std::to_chars_result result =
      DoubleToChars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string out(buffer, result.ptr);
  for (char& c : out) {
    if (c == '.') c = ',';
  }
  if (out.front() == '-' && out.find_first_of("123456789") == std::string::npos) out.erase(0, 1);
  return out;
}

std::string CsvOptional(const std::optional<double>& value) {
  return value ? CsvNumber(*value) : "";
}

void AppendCsvLine(std::string& csv, const std::vector<std::string>& fields) {
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (k > 0) csv += ';';
    csv += fields[k];
  }
  csv += "\r\n";
}

namespace {

void AppendFit(std::string& csv, std::string_view name, const std::optional<Comparison>& comparison,
               const std::optional<double>& bench) {
  if (comparison) {
    AppendCsvLine(csv, {std::string(name), CsvNumber(comparison->fitted.value),
                        CsvOptional(comparison->fitted.error), CsvOptional(comparison->bench),
                        CsvOptional(comparison->deviationPercent)});
  } else {
    AppendCsvLine(csv, {std::string(name), "", "", CsvOptional(bench), ""});
  }
}

}  // namespace

std::string ResultsCsv(const Results& results) {
  std::string csv = kCsvByteOrderMark;
  std::vector<std::string> header;
  for (int column = 0; column < row_column::kCount; ++column)
    header.emplace_back(RowColumnName(column).header);
  AppendCsvLine(csv, header);
  for (const RowResult& row : results.rows) {
    std::vector<std::string> fields = {std::to_string(row.table), std::to_string(row.row),
                                       CsvOptional(row.r),        CsvOptional(row.m),
                                       CsvOptional(row.h),        std::to_string(row.n)};
    for (const std::string& cell : row.cells) fields.push_back(CsvField(cell));
    std::string flagged;
    for (std::size_t k = 0; k < row.flagged.size(); ++k) {
      if (!row.flagged[k]) continue;
      if (!flagged.empty()) flagged += ' ';
      flagged += std::to_string(k + 1);
    }
    fields.insert(fields.end(), {CsvNumber(row.tMean), CsvOptional(row.S), CsvNumber(row.dt),
                                 CsvOptional(row.a), CsvOptional(row.eps), CsvOptional(row.M),
                                 row.table == 1 ? CsvOptional(row.I) : "", flagged});
    AppendCsvLine(csv, fields);
  }
  csv += "\r\n";
  AppendCsvLine(csv, {std::begin(kFitCsvColumns), std::end(kFitCsvColumns)});
  for (int line = 0; line < fit_line::kCount; ++line)
    AppendFit(csv, FitName(line).name, FitComparison(results, line), FitBenchValue(results, line));
  return csv;
}

}  // namespace oberbeck::results
