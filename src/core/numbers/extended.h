#pragma once
// The program computes in extended precision: a sign, a 15-bit exponent and a 64-bit significand
// with an explicit integer bit, every result rounded to the nearest with ties to even. These are
// the x87 unit's numbers and its results, bit for bit, computed here with integer operations only
// so that every compiler and processor gives the same numbers.
//
// Special values behave as on the x87 with its exceptions masked: an invalid operation gives the
// negative quiet NaN ("real indefinite"), a division by zero or an overflow an infinity, and a
// result below the normal numbers is denormalized and rounded. The program raises its own
// exceptions where it must (EInvalidOp, EZeroDivide, EOverflow: see numbers/errors.h).

#include <bit>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace oberbeck {

class Extended {
 public:
  constexpr Extended() = default;  // +0

  // Exact: every double and every 64-bit integer is an extended number.
  constexpr Extended(double value) : Extended(FromDouble(value)) {}  // NOLINT: implicit
  template <std::integral T>
  constexpr Extended(T value) : Extended(FromInteger(value)) {}  // NOLINT: implicit
  // A long double is not converted: its meaning differs between platforms.
  Extended(long double) = delete;

  // sign: the top bit of `signExponent`, the biased exponent (bias 16383) below it; significand:
  // the 64 bits with the integer bit at the top, as the x87 stores them.
  static constexpr Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    Extended e;
    e.se_ = signExponent;
    e.sig_ = significand;
    return e;
  }
  constexpr std::uint16_t SignExponent() const { return se_; }
  constexpr std::uint64_t Significand() const { return sig_; }

  // Rounded to the nearest double, ties to even: denormal or zero when too small, infinite when
  // too large.
  explicit constexpr operator double() const { return ToDouble(se_, sig_); }
  // Truncated toward zero; a NaN or a value beyond the type's range gives its smallest value (the
  // x87's "integer indefinite").
  template <std::signed_integral T>
  explicit operator T() const {
    return static_cast<T>(Truncate(std::numeric_limits<T>::digits));
  }

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);
  friend constexpr Extended operator-(Extended a) {
    return FromBits(static_cast<std::uint16_t>(a.se_ ^ 0x8000u), a.sig_);
  }
  Extended& operator+=(Extended b) { return *this = *this + b; }
  Extended& operator-=(Extended b) { return *this = *this - b; }
  Extended& operator*=(Extended b) { return *this = *this * b; }
  Extended& operator/=(Extended b) { return *this = *this / b; }

  // IEEE comparisons: a NaN is unordered (only != holds), -0 equals +0.
  friend bool operator==(Extended a, Extended b) { return Compare(a, b) == 0; }
  friend bool operator<(Extended a, Extended b) { return Compare(a, b) == -1; }
  friend bool operator<=(Extended a, Extended b) {
    const int c = Compare(a, b);
    return c == -1 || c == 0;
  }
  friend bool operator>(Extended a, Extended b) { return Compare(a, b) == 1; }
  friend bool operator>=(Extended a, Extended b) {
    const int c = Compare(a, b);
    return c == 1 || c == 0;
  }

 private:
  // std::bit_cast, by the compilers' built-in: emscripten 3.1.6's C++ library has no std::bit_cast.
  template <typename To, typename From>
  static constexpr To BitCast(const From& from) {
    return __builtin_bit_cast(To, from);
  }
  static constexpr Extended FromDouble(double value) {
    const auto bits = BitCast<std::uint64_t>(value);
    const auto sign = static_cast<std::uint16_t>((bits >> 48) & 0x8000u);
    const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) {  // infinity, or a NaN made quiet
      const std::uint64_t quiet = fraction != 0 ? std::uint64_t{1} << 62 : 0;
      return FromBits(static_cast<std::uint16_t>(sign | 0x7FFF),
                      (std::uint64_t{1} << 63) | quiet | (fraction << 11));
    }
    if (exponent == 0) {
      if (fraction == 0) return FromBits(sign, 0);
      const int shift = std::countl_zero(fraction);  // a denormal double is a normal extended
      return FromBits(static_cast<std::uint16_t>(sign | (16383 - 1022 - (shift - 11))),
                      fraction << shift);
    }
    return FromBits(static_cast<std::uint16_t>(sign | (exponent - 1023 + 16383)),
                    (std::uint64_t{1} << 63) | (fraction << 11));
  }
  template <std::integral T>
  static constexpr Extended FromInteger(T value) {
    if (value == 0) return Extended();
    bool negative = false;
    if constexpr (std::is_signed_v<T>) negative = value < 0;
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (negative) magnitude = 0 - magnitude;
    const int shift = std::countl_zero(magnitude);
    return FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (16383 + 63 - shift)),
                    magnitude << shift);
  }
  static constexpr double ToDouble(std::uint16_t se, std::uint64_t sig) {
    const std::uint64_t signBit = (se & 0x8000u) != 0 ? std::uint64_t{1} << 63 : 0;
    const int field = se & 0x7FFF;
    constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
    if (field == 0x7FFF || (field != 0 && (sig >> 63) == 0)) {
      if (field == 0x7FFF && sig == std::uint64_t{1} << 63) {  // infinity
        return BitCast<double>(signBit | (std::uint64_t{0x7FF} << 52));
      }
      if (field != 0x7FFF) return BitCast<double>(std::uint64_t{0xFFF8} << 48);  // refused
      const std::uint64_t fraction = ((sig | std::uint64_t{1} << 62) >> 11) & kFraction;
      return BitCast<double>(signBit | (std::uint64_t{0x7FF} << 52) | fraction);
    }
    if (sig == 0) return BitCast<double>(signBit);
    // The leading bit's exponent and the significand with it at the top.
    const int shift = std::countl_zero(sig);
    int exponent = (field != 0 ? field : 1) - 16383 - shift;
    sig <<= shift;
    // 53 bits kept: the double's exponent field, or a denormal's shift below field 1.
    int doubleField = exponent + 1023;
    int drop = 11;  // bits of sig below the double's last one
    if (doubleField < 1) {
      drop += 1 - doubleField;
      doubleField = 0;
    }
    std::uint64_t kept = 0, rest = 0, half = 0;
    if (drop >= 64) {
      kept = 0;
      rest = drop == 64 ? sig : 1;  // far below: any non-zero value lies under the half
      half = drop == 64 ? std::uint64_t{1} << 63 : 2;
    } else {
      kept = sig >> drop;
      rest = sig & ((std::uint64_t{1} << drop) - 1);
      half = std::uint64_t{1} << (drop - 1);
    }
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    if (kept >> 53 != 0) {  // carried into a new leading bit
      kept >>= 1;
      ++doubleField;
    }
    if (doubleField == 0 && (kept >> 52) != 0) doubleField = 1;  // rounded up to the normal range
    if (doubleField >= 0x7FF) return BitCast<double>(signBit | (std::uint64_t{0x7FF} << 52));
    return BitCast<double>(signBit | (static_cast<std::uint64_t>(doubleField) << 52) |
                           (kept & kFraction));
  }
  // -1, 0, 1 for less, equal, greater; 2 when either is a NaN.
  static int Compare(Extended a, Extended b);
  // The value truncated toward zero as a two's complement integer of `digits` + 1 bits.
  std::int64_t Truncate(int digits) const;

  std::uint64_t sig_ = 0;
  std::uint16_t se_ = 0;
};

bool IsNan(Extended x);
// Correctly rounded square root; the root of a negative number (not -0) is the NaN.
Extended Sqrt(Extended x);
// The nearest integral value, ties to even (x87 frndint; rint and nearbyint alike).
Extended Rint(Extended x);
// The largest integral value not above x.
Extended Floor(Extended x);

// Rounds sig * 2^(exp - 127) (sig's top bit set, or sig zero) to the nearest extended value, ties
// to even, denormalized below the normal range and infinite beyond it; `inexact`, when given, tells
// whether the result differs from the value. The decimal reader's last step.
Extended RoundExtended(bool negative, int exp, unsigned __int128 sig, bool* inexact);

}  // namespace oberbeck
