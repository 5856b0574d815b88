#pragma once
// Decimal text with a decimal comma, as the user types it and as the stopwatch shows it.
// Independent of the system locale: the separator is always the comma.

#include <string>
#include <string_view>

#include "numbers/extended.h"

namespace oberbeck {

// Converts typed text (UTF-8) to an extended-precision number. Accepts optional blanks before and
// after, an optional sign, digits with at most one decimal comma (at least one digit in all) and an
// optional exponent ("E" or "e", an optional sign, at least one digit). Anything else, an empty or
// blank text, and a value beyond the extended range throw EConvertError with the text quoted as
// typed. A value below the normal extended numbers (beyond the exponent's range, or a denormal)
// becomes zero of its sign.
Extended StrToFloat(std::string_view text);

// Rounds an extended value to the double it is stored in. Throws EOverflow when the value is beyond
// the double range (the stored value would be infinite); values too small become zero or denormal.
double StoreDouble(Extended value);

// Writes value in fixed-point notation with `decimals` digits after a decimal comma (at least one
// before it, rounded half away from zero at the last digit, no blanks), stores the value of that
// text back into `value` and returns the text: 0.01 -> "0,01", 12.3 -> "12,30".
std::string FormatClock(double& value, unsigned char decimals);

}  // namespace oberbeck
