#pragma once
// The number format and the fields of the results' CSV files (layout in csv.cpp's header), shared
// by a report's CSV and the group summary.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oberbeck::results {

// Every CSV file begins with the UTF-8 byte-order mark.
inline constexpr const char* kCsvByteOrderMark = "\xEF\xBB\xBF";

// Six significant digits with a decimal comma, trailing zeros dropped, no exponent for
// 1e-9 <= |value| < 1e15, otherwise "E" and the exponent; "" for a value that is not finite.
// Independent of the locale: 0.0050002 -> "0,0050002", 12.71 -> "12,71", 1234567 -> "1234570",
// -1.5e-12 -> "-1,5E-12".
std::string CsvNumber(double value);

// `value` with `decimals` (0..17) digits after a decimal comma, rounded as CsvNumber rounds: to the
// nearest on the double's exact value, a tie to the even digit; no minus before a text of zeros;
// "" for a value that is not finite. The processing window writes its numbers with it, so that a
// value prints alike in the window and in the CSV: 0.125 -> "0,12" with two decimals, as
// CsvNumber(1234.125) -> "1234,12".
std::string FixedNumber(double value, int decimals);

// CsvNumber of the value, or "" when there is none.
std::string CsvOptional(const std::optional<double>& value);

// A text as one field: made well-formed UTF-8, guarded against being run as a formula, and quoted
// when it holds ';', '"', CR or LF.
std::string CsvField(std::string_view text);

// Appends `fields` (already made fields) separated by ';' and ended by CR LF.
void AppendCsvLine(std::string& csv, const std::vector<std::string>& fields);

}  // namespace oberbeck::results
