#include "numbers/decimal_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

#include "numbers/double_chars.h"
#include "numbers/errors.h"

namespace oberbeck {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A decimal exponent large enough to put any value out of range, small enough not to overflow.
constexpr std::int64_t kExponentCap = 1'000'000'000;

// Reads `number` (digits with at most one '.', then "e", an optional sign and digits, or nothing)
// into `magnitude`, rounded to the nearest extended value. Returns std::errc::result_out_of_range
// when the value overflows or underflows (into the denormals or to zero), as libstdc++'s
// std::from_chars does.
#if defined(_WIN32)
// mingw-w64's std::from_chars reads a long double through double. Its strtold reads exactly, but
// takes the decimal point of the C locale, so the number's point is given as that.
std::errc ReadMagnitude(const std::string& number, Extended& magnitude) {
  const std::string_view point = std::localeconv()->decimal_point;
  std::string text;
  text.reserve(number.size() + point.size());
  for (const char c : number) {
    if (c == '.') {
      text += point;
    } else {
      text.push_back(c);
    }
  }
  char* end = nullptr;
  errno = 0;
  magnitude = std::strtold(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return std::errc::invalid_argument;
  return errno == ERANGE ? std::errc::result_out_of_range : std::errc();
}
#else
std::errc ReadMagnitude(const std::string& number, Extended& magnitude) {
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), magnitude);
  if (error == std::errc() && end != number.data() + number.size()) {
    return std::errc::invalid_argument;
  }
  return error;
}
#endif

}  // namespace

Extended StrToFloat(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && text[first] == ' ') ++first;
  while (last > first && text[last - 1] == ' ') --last;
  const std::string_view body = text.substr(first, last - first);

  // Checks the grammar and builds the magnitude with a point for std::from_chars, which is locale
  // independent but takes neither a comma nor a leading '+'.
  std::size_t i = 0;
  bool negative = false;
  if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
    negative = body[i] == '-';
    ++i;
  }
  std::string number;
  number.reserve(body.size());
  int digits = 0;
  bool comma = false;
  bool significant = false;
  // Decimal exponent of the first non-zero digit, before the exponent part is added.
  std::int64_t leadExponent = 0;
  std::int64_t integerDigits = 0;  // integer digits from the first non-zero one on
  std::int64_t fractionZeros = 0;  // zeros after the comma before the first non-zero digit
  for (; i < body.size(); ++i) {
    const char c = body[i];
    if (IsDigit(c)) {
      ++digits;
      number.push_back(c);
      if (!comma && (significant || c != '0')) ++integerDigits;
      if (!significant && c != '0') {
        significant = true;
        leadExponent = comma ? -(fractionZeros + 1) : 0;
      } else if (!significant && comma) {
        ++fractionZeros;
      }
    } else if (c == ',' && !comma) {
      comma = true;
      number.push_back('.');
    } else {
      break;
    }
  }
  if (digits == 0) throw EConvertError(std::string(text));
  if (integerDigits > 0) leadExponent = integerDigits - 1;

  std::int64_t exponent = 0;
  if (i < body.size() && (body[i] == 'E' || body[i] == 'e')) {
    number.push_back('e');
    ++i;
    bool exponentNegative = false;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
      exponentNegative = body[i] == '-';
      number.push_back(body[i]);
      ++i;
    }
    int exponentDigits = 0;
    for (; i < body.size() && IsDigit(body[i]); ++i) {
      ++exponentDigits;
      number.push_back(body[i]);
      exponent = std::min(exponent * 10 + (body[i] - '0'), kExponentCap);
    }
    if (exponentDigits == 0) throw EConvertError(std::string(text));
    if (exponentNegative) exponent = -exponent;
  }
  if (i != body.size()) throw EConvertError(std::string(text));

  Extended magnitude = 0.0L;
  const std::errc error = ReadMagnitude(number, magnitude);
  if (error == std::errc::result_out_of_range) {
    // Out of range either way: a leading digit at 10^0 or above means too large, below means too
    // small; the latter is zero of its sign.
    if (!significant || leadExponent + exponent >= 0) throw EConvertError(std::string(text));
    magnitude = 0.0L;
  } else if (error != std::errc()) {
    throw EConvertError(std::string(text));
  }
  return negative ? -magnitude : magnitude;
}

double StoreDouble(Extended value) {
  const double stored = static_cast<double>(value);
  if (std::isinf(stored)) throw EOverflow();
  return stored;
}

namespace {

// Fixed-point text of `value` with `decimals` digits after a comma, rounded half away from zero
// on its 18 leading significant digits (the exact value rounded to 18 digits, ties to even): the
// stopwatch's own rounding. The processing's numbers are rounded otherwise, as its CSV has always
// written them (results/csv.h, FixedNumber).
std::string ClockText(double value, int decimals) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  std::string lead;  // the 18 significant digits d0 d1 ... d17; value = d0.d1...d17 * 10^scale
  int scale = 0;
  if (value != 0.0) {
    char buffer[64];
    const auto result = DoubleToChars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, 17);
    const std::string_view written(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = written.find('e');
    for (std::size_t k = 0; k < e; ++k) {
      if (IsDigit(written[k])) lead.push_back(written[k]);
    }
    std::from_chars(written.data() + e + (written[e + 1] == '+' ? 2 : 1), result.ptr, scale);
  }

  // The digit of weight 10^k.
  const auto digitAt = [&](int k) {
    const int p = scale - k;
    return p >= 0 && p < static_cast<int>(lead.size()) ? lead[static_cast<std::size_t>(p)] : '0';
  };
  const int top = std::max(scale, 0);
  std::string out;
  for (int k = top; k >= -decimals; --k) out.push_back(digitAt(k));
  if (digitAt(-decimals - 1) >= '5') {
    std::size_t k = out.size();
    while (k > 0 && out[k - 1] == '9') out[--k] = '0';
    if (k == 0) {
      out.insert(out.begin(), '1');
    } else {
      ++out[k - 1];
    }
  }
  const bool zero = out.find_first_not_of('0') == std::string::npos;
  if (decimals > 0) out.insert(out.size() - static_cast<std::size_t>(decimals), 1, ',');
  if (value < 0 && !zero) out.insert(out.begin(), '-');
  return out;
}

}  // namespace

std::string FormatClock(double& value, unsigned char decimals) {
  std::string text = ClockText(value, decimals);
  value = StoreDouble(StrToFloat(text));
  return text;
}

}  // namespace oberbeck
