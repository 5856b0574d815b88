#pragma once
// Numbers of the processing window as the program writes them everywhere: a decimal comma, the
// minus sign "−", no group separators. Only formatting: every value comes computed from the core.

#include <QString>
#include <optional>
#include <string_view>

// A text of the core (UTF-8), such as a column's name.
QString CoreText(std::string_view text);

// `value` with `significant` significant digits ("0,01234", "52,31", "0").
QString DecimalText(double value, int significant = 4);

// A constant of the bench: as DecimalText, without trailing zeros ("0,003", "0,8").
QString ConstantText(double value, int significant = 6);

// `value` with a fixed number of decimals, rounded as the CSV rounds (results/csv.h, FixedNumber).
QString FixedText(double value, int decimals);

// A value with its error: the error to two significant digits and the value to the same decimal
// place ("0,0123 ± 0,0011"); without an error the value alone, to four significant digits.
QString MeasuredText(double value, std::optional<double> error);

// A deviation in per cent with its sign and one decimal ("+2,3 %", "−0,8 %").
QString PercentText(double percent);
