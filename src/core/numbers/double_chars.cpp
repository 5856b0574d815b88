/*
 * Writes a double's digits through std::to_chars, which adds no terminating null and reports a
 * short buffer as std::errc::value_too_large.
 */
#include "numbers/double_chars.h"

namespace oberbeck {

std::to_chars_result DoubleToChars(char* first, char* last, double value, std::chars_format format,
                                   int precision) {
  return std::to_chars(first, last, value, format, precision);
}

std::to_chars_result DoubleToChars(char* first, char* last, double value) {
  return std::to_chars(first, last, value);
}

}  // namespace oberbeck
