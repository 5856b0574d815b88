// StrToFloat on arbitrary bytes. It either returns a value or throws EConvertError with the text
// quoted; it returns only for a text of the decimal-comma grammar (checked by a recogniser of its
// own here), never for a text with a point, and the value is the one the C library reads from the
// same number written with a point.

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "../tests/core/x87_bits.h"
#include "fuzz_check.h"
#include "numbers/decimal_text.h"
#include "numbers/errors.h"

// The fuzz targets are built for x86-64 only: the x87 is there to compare with.
static_assert(oberbeck::x87::kAvailable, "the fuzz targets compare with the x87 long double");

using oberbeck::x87::ToX87;

namespace {

bool Digit(char c) {
  return c >= '0' && c <= '9';
}

// The grammar, read by a different route than the converter: blanks* sign? mantissa exponent?
// blanks*, where the mantissa has digits with at most one comma (one digit at least) and the
// exponent is E or e, a sign and one digit at least. On success `c_number` is the same number in
// the C library's notation (a point instead of the comma), without the blanks.
bool Recognise(std::string_view text, std::string& c_number, bool& negative,
               bool& all_zero_digits) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return false;
  const std::size_t end = text.find_last_not_of(' ') + 1;
  std::string_view s = text.substr(begin, end - begin);

  negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    c_number.push_back(s.front());
    s.remove_prefix(1);
  }
  const std::size_t exponent_at = s.find_first_of("Ee");
  const std::string_view mantissa = s.substr(0, exponent_at);
  std::size_t commas = 0;
  std::size_t digits = 0;
  all_zero_digits = true;
  for (const char c : mantissa) {
    if (c == ',') {
      ++commas;
      c_number.push_back('.');
    } else if (Digit(c)) {
      ++digits;
      if (c != '0') all_zero_digits = false;
      c_number.push_back(c);
    } else {
      return false;
    }
  }
  if (digits == 0 || commas > 1) return false;
  if (exponent_at == std::string_view::npos) return true;

  std::string_view exponent = s.substr(exponent_at + 1);
  c_number.push_back('e');
  if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
    c_number.push_back(exponent.front());
    exponent.remove_prefix(1);
  }
  if (exponent.empty()) return false;
  for (const char c : exponent) {
    if (!Digit(c)) return false;
    c_number.push_back(c);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  std::string c_number;
  bool negative = false;
  bool all_zero = false;
  const bool grammatical = Recognise(text, c_number, negative, all_zero);

  // What the C library makes of the same number (a finite text of digits; strtold is correctly
  // rounded). It sets ERANGE beyond the extended range and for results below its normal range.
  long double expected = 0.0L;
  bool beyond = false;
  bool tiny = false;
  if (grammatical) {
    errno = 0;
    char* stop = nullptr;
    expected = std::strtold(c_number.c_str(), &stop);
    FUZZ_CHECK(stop == c_number.c_str() + c_number.size(), "the C library reads the whole number");
    beyond = errno == ERANGE && std::isinf(expected);
    tiny = errno == ERANGE && !std::isinf(expected);
  }

  long double value = 0.0L;
  try {
    value = ToX87(oberbeck::StrToFloat(text));
  } catch (const oberbeck::EConvertError& e) {
    const std::string message = "'" + std::string(text) + "' is not a valid floating point value";
    // what() is a C string: a NUL in the text ends it there.
    FUZZ_CHECK(message.substr(0, message.find('\0')) == e.what(),
               "the message quotes the text as typed");
    FUZZ_CHECK(!grammatical || beyond,
               "a text of the grammar is rejected only when beyond the extended range");
    return 0;
  }

  FUZZ_CHECK(grammatical, "only a text of the grammar is accepted");
  FUZZ_CHECK(text.find('.') == std::string_view::npos, "a text with a point is never accepted");
  FUZZ_CHECK(!beyond, "a value beyond the extended range is rejected");
  FUZZ_CHECK(std::isfinite(value), "an accepted value is finite");
  FUZZ_CHECK(std::signbit(value) == negative, "the sign is the typed sign, also for zero");
  if (all_zero) FUZZ_CHECK(value == 0.0L, "digits that are all zero give zero");
  if (tiny) {
    // Below the normal range the converter gives zero of its sign or the C library's value.
    FUZZ_CHECK(value == 0.0L || value == expected, "a tiny value is zero or the nearest");
  } else {
    FUZZ_CHECK(value == expected, "the value is the nearest extended to the typed number");
  }
  return 0;
}
