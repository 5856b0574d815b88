#include "numbers/decimal_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "numbers/double_chars.h"
#include "numbers/errors.h"

namespace oberbeck {

namespace {

using U128 = unsigned __int128;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A decimal exponent large enough to put any value out of range, small enough not to overflow.
constexpr std::int64_t kExponentCap = 1'000'000'000;

// A natural number of any size: 64-bit limbs, the lowest first, no leading zero limbs.
class Natural {
 public:
  explicit Natural(std::uint64_t value = 0) {
    if (value != 0) limbs_.push_back(value);
  }

  bool IsZero() const { return limbs_.empty(); }
  int BitLength() const {
    if (limbs_.empty()) return 0;
    return static_cast<int>(64 * limbs_.size()) - std::countl_zero(limbs_.back());
  }

  // this = this * factor + addend.
  void MultiplyAdd(std::uint64_t factor, std::uint64_t addend) {
    std::uint64_t carry = addend;
    for (std::uint64_t& limb : limbs_) {
      const U128 product = static_cast<U128>(limb) * factor + carry;
      limb = static_cast<std::uint64_t>(product);
      carry = static_cast<std::uint64_t>(product >> 64);
    }
    if (carry != 0) limbs_.push_back(carry);
  }

  void ShiftLeft(int bits) {
    if (limbs_.empty() || bits == 0) return;
    const auto whole = static_cast<std::size_t>(bits / 64);
    const int part = bits % 64;
    if (part != 0) {
      std::uint64_t carry = 0;
      for (std::uint64_t& limb : limbs_) {
        const std::uint64_t next = limb >> (64 - part);
        limb = (limb << part) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
  }

  void ShiftRightOne() {
    for (std::size_t k = 0; k < limbs_.size(); ++k) {
      const std::uint64_t high = k + 1 < limbs_.size() ? limbs_[k + 1] << 63 : 0;
      limbs_[k] = (limbs_[k] >> 1) | high;
    }
    Trim();
  }

  friend bool operator>=(const Natural& a, const Natural& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() > b.limbs_.size();
    for (std::size_t k = a.limbs_.size(); k-- > 0;) {
      if (a.limbs_[k] != b.limbs_[k]) return a.limbs_[k] > b.limbs_[k];
    }
    return true;
  }

  // this -= b, for b <= this.
  void Subtract(const Natural& b) {
    std::uint64_t borrow = 0;
    for (std::size_t k = 0; k < limbs_.size(); ++k) {
      const std::uint64_t subtrahend = k < b.limbs_.size() ? b.limbs_[k] : 0;
      const std::uint64_t difference = limbs_[k] - subtrahend - borrow;
      borrow = (limbs_[k] < subtrahend || (limbs_[k] == subtrahend && borrow != 0)) ? 1 : 0;
      limbs_[k] = difference;
    }
    Trim();
  }

  // The top 128 bits, the highest bit at 127, with any lower bit that is set kept in bit 0.
  U128 Top128() const {
    const int bits = BitLength();
    U128 top = 0;
    bool rest = false;
    for (std::size_t k = limbs_.size(); k-- > 0;) {
      const int low = 64 * static_cast<int>(k);  // weight of this limb's lowest bit
      const int shift = low - (bits - 128);      // where that bit goes in `top`
      if (shift >= 0) {
        top |= static_cast<U128>(limbs_[k]) << shift;
      } else if (shift > -64) {
        top |= static_cast<U128>(limbs_[k] >> -shift);
        rest = rest || (limbs_[k] << (64 + shift)) != 0;
      } else {
        rest = rest || limbs_[k] != 0;
      }
    }
    return top | (rest ? 1 : 0);
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<std::uint64_t> limbs_;
};

Natural PowerOfTen(std::int64_t k) {
  Natural power(1);
  for (; k >= 19; k -= 19) power.MultiplyAdd(10'000'000'000'000'000'000u, 0);
  std::uint64_t rest = 1;
  for (; k > 0; --k) rest *= 10;
  power.MultiplyAdd(rest, 0);
  return power;
}

// Beyond these decimal exponents of the leading digit a value is out of range either way: above
// 10^4933 > 1.19E4932, the largest extended value; below 10^-4951, under half the smallest
// denormal.
constexpr std::int64_t kLeadTooLarge = 4933;
constexpr std::int64_t kLeadTooSmall = -4952;

enum class Range { Ok, Overflow, Underflow };

// Reads the decimal number `digits` * 10^exponent (`digits` only '0'..'9') into `magnitude`,
// correctly rounded to the nearest extended value, ties to even. Overflow when it rounds beyond the
// largest finite value; underflow when, rounded with an unbounded exponent, it lies below the
// smallest normal value and is not exactly a denormal: as glibc's strtold reports ERANGE on x86.
Range ReadMagnitude(std::string_view digits, std::int64_t exponent, Extended& magnitude) {
  magnitude = Extended();
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return Range::Ok;
  const std::size_t last = digits.find_last_not_of('0');
  exponent += static_cast<std::int64_t>(digits.size() - 1 - last);
  digits = digits.substr(first, last + 1 - first);
  const auto count = static_cast<std::int64_t>(digits.size());
  const std::int64_t lead = count - 1 + exponent;
  if (lead > kLeadTooLarge) return Range::Overflow;
  if (lead < kLeadTooSmall) return Range::Underflow;

  // Up to 19 digits times or over a power of ten up to 10^27 (5^27 < 2^64): both exact, so one
  // correctly rounded operation gives the correctly rounded value.
  if (count <= 19 && exponent >= -27 && exponent <= 27) {
    std::uint64_t value = 0;
    for (const char c : digits) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    const int k = static_cast<int>(exponent < 0 ? -exponent : exponent);
    std::uint64_t fives = 1;
    for (int j = 0; j < k; ++j) fives *= 5;
    const Extended power = Extended(fives) * Extended(std::uint64_t{1} << k);  // 10^k = 5^k * 2^k
    magnitude = exponent < 0 ? Extended(value) / power : Extended(value) * power;
    return Range::Ok;
  }

  // The digits, 19 at a time.
  Natural number;
  for (std::size_t k = 0; k < digits.size(); k += 19) {
    const std::size_t end = std::min(digits.size(), k + 19);
    std::uint64_t chunk = 0, scale = 1;
    for (std::size_t j = k; j < end; ++j) {
      chunk = chunk * 10 + static_cast<std::uint64_t>(digits[j] - '0');
      scale *= 10;
    }
    number.MultiplyAdd(scale, chunk);
  }
  U128 sig = 0;
  int exp = 0;  // the value is sig * 2^(exp - 127)
  if (exponent >= 0) {
    Natural product = number;
    for (std::int64_t k = exponent; k > 0; k -= 19) {
      std::uint64_t step = 1;
      for (std::int64_t j = 0; j < std::min<std::int64_t>(k, 19); ++j) step *= 10;
      product.MultiplyAdd(step, 0);
    }
    sig = product.Top128();
    exp = product.BitLength() - 1;
  } else {
    // q = floor(number * 2^shift / 10^-exponent) with 66 or 67 bits, the remainder kept sticky.
    Natural divisor = PowerOfTen(-exponent);
    const int shift = divisor.BitLength() - number.BitLength() + 66;
    if (shift > 0) number.ShiftLeft(shift);
    if (shift < 0) divisor.ShiftLeft(-shift);
    int bit = number.BitLength() - divisor.BitLength();
    divisor.ShiftLeft(bit);
    U128 quotient = 0;
    for (; bit >= 0; --bit) {
      if (number >= divisor) {
        number.Subtract(divisor);
        quotient |= static_cast<U128>(1) << bit;
      }
      divisor.ShiftRightOne();
    }
    const auto high = static_cast<std::uint64_t>(quotient >> 64);
    const int top = high != 0 ? 127 - std::countl_zero(high)
                              : 63 - std::countl_zero(static_cast<std::uint64_t>(quotient));
    sig = (quotient << (127 - top)) | (number.IsZero() ? 0 : 1);
    exp = top - shift;
  }
  bool inexact = false;
  magnitude = RoundExtended(false, exp, sig, &inexact);
  if (magnitude == Extended(std::numeric_limits<double>::infinity())) return Range::Overflow;
  // Tiny after rounding: below 2^-16382 even when rounded to 64 bits with no bound on the exponent.
  constexpr int kMinExponent = -16382;
  const bool roundsUpToNormal = exp == kMinExponent - 1 &&
                                static_cast<std::uint64_t>(sig >> 64) == ~std::uint64_t{0} &&
                                static_cast<std::uint64_t>(sig) >= (std::uint64_t{1} << 63);
  if (exp < kMinExponent && !roundsUpToNormal && inexact) {
    magnitude = Extended();
    return Range::Underflow;
  }
  return Range::Ok;
}

}  // namespace

Extended StrToFloat(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && text[first] == ' ') ++first;
  while (last > first && text[last - 1] == ' ') --last;
  const std::string_view body = text.substr(first, last - first);

  // Checks the grammar and gathers the digits, without the comma, and the decimal exponent.
  std::size_t i = 0;
  bool negative = false;
  if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
    negative = body[i] == '-';
    ++i;
  }
  std::string digits;
  digits.reserve(body.size());
  std::int64_t fractionDigits = 0;
  bool comma = false;
  for (; i < body.size(); ++i) {
    const char c = body[i];
    if (IsDigit(c)) {
      digits.push_back(c);
      if (comma) ++fractionDigits;
    } else if (c == ',' && !comma) {
      comma = true;
    } else {
      break;
    }
  }
  if (digits.empty()) throw EConvertError(std::string(text));

  std::int64_t exponent = 0;
  if (i < body.size() && (body[i] == 'E' || body[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
      exponentNegative = body[i] == '-';
      ++i;
    }
    int exponentDigits = 0;
    for (; i < body.size() && IsDigit(body[i]); ++i) {
      ++exponentDigits;
      exponent = std::min(exponent * 10 + (body[i] - '0'), kExponentCap);
    }
    if (exponentDigits == 0) throw EConvertError(std::string(text));
    if (exponentNegative) exponent = -exponent;
  }
  if (i != body.size()) throw EConvertError(std::string(text));

  // Beyond the range: too large is an error, too small is zero of its sign.
  Extended magnitude;
  if (ReadMagnitude(digits, exponent - fractionDigits, magnitude) == Range::Overflow) {
    throw EConvertError(std::string(text));
  }
  return negative ? -magnitude : magnitude;
}

double StoreDouble(Extended value) {
  const auto stored = static_cast<double>(value);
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
