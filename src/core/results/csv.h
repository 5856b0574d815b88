#pragma once
// The number format of the results' CSV (layout in csv.cpp's header).

#include <string>

namespace oberbeck::results {

// Six significant digits with a decimal comma, trailing zeros dropped, no exponent for
// 1e-9 <= |value| < 1e15, otherwise "E" and the exponent; "" for a value that is not finite.
// Independent of the locale: 0.0050002 -> "0,0050002", 12.71 -> "12,71", 1234567 -> "1234570",
// -1.5e-12 -> "-1,5E-12".
std::string CsvNumber(double value);

}  // namespace oberbeck::results
