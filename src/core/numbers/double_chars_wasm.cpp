// printf in place of std::to_chars: emscripten's C library (musl's printf) converts exactly, rounds
// to nearest with ties to even and always writes a full stop.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "numbers/double_chars.h"

namespace oberbeck {

namespace {

std::to_chars_result Copy(char* first, char* last, const std::string& text) {
  if (text.size() > static_cast<std::size_t>(last - first))
    return {last, std::errc::value_too_large};
  for (char c : text) *first++ = c;
  return {first, std::errc()};
}

std::string Printed(const char* format, int precision, double value) {
  char buffer[400];  // the largest double has 309 integer digits
  const int n = std::snprintf(buffer, sizeof buffer, format, precision, value);
  return std::string(buffer, static_cast<std::size_t>(n));
}

}  // namespace

std::to_chars_result DoubleToChars(char* first, char* last, double value, std::chars_format format,
                                   int precision) {
  return Copy(first, last,
              Printed(format == std::chars_format::fixed ? "%.*f" : "%.*e", precision, value));
}

std::to_chars_result DoubleToChars(char* first, char* last, double value) {
  // The fewest significant digits that read back as the value, in scientific form.
  std::string scientific;
  for (int precision = 0; precision <= 17; ++precision) {
    scientific = Printed("%.*e", precision, value);
    if (std::strtod(scientific.c_str(), nullptr) == value) break;
  }
  // Its digits and exponent, written out in fixed form too.
  const bool negative = scientific.front() == '-';
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (std::size_t k = negative ? 1 : 0; k < e; ++k) {
    if (scientific[k] != '.') digits.push_back(scientific[k]);
  }
  const int exponent = std::atoi(scientific.c_str() + e + 1);
  const int count = static_cast<int>(digits.size());
  std::string fixed = negative ? "-" : "";
  if (exponent >= count - 1) {
    fixed = Printed("%.*f", 0, value);  // an integer: all its digits, as std::to_chars writes it
  } else if (exponent >= 0) {
    fixed += digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
             digits.substr(static_cast<std::size_t>(exponent) + 1);
  } else {
    fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return Copy(first, last, fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace oberbeck
