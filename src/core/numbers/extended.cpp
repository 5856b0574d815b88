#include "numbers/extended.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace oberbeck {

namespace {

using U128 = unsigned __int128;

constexpr int kBias = 16383;
constexpr int kMaxField = 0x7FFF;
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuiet = std::uint64_t{1} << 62;

// The NaN an invalid operation gives.
constexpr Extended kIndefinite = Extended::FromBits(0xFFFF, kTop | kQuiet);

int Field(Extended x) {
  return x.SignExponent() & kMaxField;
}
bool Negative(Extended x) {
  return (x.SignExponent() & 0x8000) != 0;
}
std::uint16_t SignBit(bool negative) {
  return negative ? 0x8000 : 0;
}
bool IsInfinite(Extended x) {
  return Field(x) == kMaxField && x.Significand() == kTop;
}
// NaNs, and the encodings the x87 refuses as operands (an exponent with no integer bit).
bool IsNanOrUnsupported(Extended x) {
  const int field = Field(x);
  if (field == kMaxField) return x.Significand() != kTop;
  return field != 0 && (x.Significand() & kTop) == 0;
}
bool IsZero(Extended x) {
  return Field(x) == 0 && x.Significand() == 0;
}
Extended Infinity(bool negative) {
  return Extended::FromBits(SignBit(negative) | kMaxField, kTop);
}
Extended Zero(bool negative) {
  return Extended::FromBits(SignBit(negative), 0);
}

// A finite non-zero value as sig * 2^(exp - 63) with the top bit of sig set.
struct Unpacked {
  bool negative;
  int exp;
  std::uint64_t sig;
};

Unpacked Unpack(Extended x) {
  const int field = Field(x);
  std::uint64_t sig = x.Significand();
  if (field != 0) return {Negative(x), field - kBias, sig};
  const int shift = std::countl_zero(sig);  // a denormal: its integer bit weighs 2^(1 - bias)
  return {Negative(x), 1 - kBias - shift, sig << shift};
}

// Shifts right by `n`, keeping any bit shifted out in the lowest bit.
U128 ShiftRightSticky(U128 v, int n) {
  if (n <= 0) return v;
  if (n >= 128) return v != 0 ? 1 : 0;
  const U128 lost = v & ((U128{1} << n) - 1);
  return (v >> n) | (lost != 0 ? 1 : 0);
}

int LeadingZeros(U128 v) {
  const auto high = static_cast<std::uint64_t>(v >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
}

}  // namespace

Extended RoundExtended(bool negative, int exp, U128 sig, bool* inexact) {
  if (sig == 0) {
    if (inexact) *inexact = false;
    return Zero(negative);
  }
  int field = exp + kBias;
  if (field < 1) {
    sig = ShiftRightSticky(sig, 1 - field);
    field = 0;
  }
  std::uint64_t high = static_cast<std::uint64_t>(sig >> 64);
  const auto low = static_cast<std::uint64_t>(sig);
  if (inexact) *inexact = low != 0;
  if (low > kTop || (low == kTop && (high & 1) != 0)) {
    ++high;
    if (high == 0) {  // carried out of the significand
      high = kTop;
      ++field;
    }
  }
  if (field == 0 && (high & kTop) != 0) field = 1;  // a denormal rounded up to the normal range
  if (field >= kMaxField) {
    if (inexact) *inexact = true;
    return Infinity(negative);
  }
  return Extended::FromBits(static_cast<std::uint16_t>(SignBit(negative) | field), high);
}

namespace {

// The NaN result of an operation with a NaN operand: the operand made quiet; of two, a quiet one
// before a signalling one, else the one with the larger significand.
Extended PropagateNan(Extended a, Extended b) {
  const bool nanA = IsNanOrUnsupported(a), nanB = IsNanOrUnsupported(b);
  if ((nanA && Field(a) != kMaxField) || (nanB && Field(b) != kMaxField)) return kIndefinite;
  Extended pick = a;
  if (!nanA) {
    pick = b;
  } else if (nanB) {
    const bool quietA = (a.Significand() & kQuiet) != 0, quietB = (b.Significand() & kQuiet) != 0;
    const std::uint64_t sa = a.Significand() | kQuiet, sb = b.Significand() | kQuiet;
    if (quietA != quietB) {
      if (quietB) pick = b;
    } else if (sb > sa || (sb == sa && !Negative(b))) {
      pick = b;
    }
  }
  return Extended::FromBits(pick.SignExponent(), pick.Significand() | kQuiet);
}

Extended Add(Extended a, Extended b, bool negateB) {
  if (IsNanOrUnsupported(a) || IsNanOrUnsupported(b)) return PropagateNan(a, b);
  const bool signA = Negative(a), signB = Negative(b) != negateB;
  if (IsInfinite(a) || IsInfinite(b)) {
    if (IsInfinite(a) && IsInfinite(b) && signA != signB) return kIndefinite;
    return IsInfinite(a) ? Infinity(signA) : Infinity(signB);
  }
  if (IsZero(a) && IsZero(b)) return Zero(signA && signB);
  if (IsZero(b)) return a;
  if (IsZero(a)) return Extended::FromBits(SignBit(signB) | Field(b), b.Significand());

  Unpacked x = Unpack(a), y = Unpack(b);
  y.negative = signB;
  if (y.exp > x.exp || (y.exp == x.exp && y.sig > x.sig)) std::swap(x, y);
  // Both with the top bit at 126, room for a carry; the smaller aligned with its lost bits sticky.
  const U128 big = U128{x.sig} << 63;
  const U128 small = ShiftRightSticky(U128{y.sig} << 63, x.exp - y.exp);
  U128 sum = x.negative == y.negative ? big + small : big - small;
  if (sum == 0) return Zero(false);
  const int lead = 127 - LeadingZeros(sum);
  sum <<= 127 - lead;
  return RoundExtended(x.negative, x.exp + (lead - 126), sum, nullptr);
}

}  // namespace

Extended operator+(Extended a, Extended b) {
  return Add(a, b, false);
}

Extended operator-(Extended a, Extended b) {
  return Add(a, b, true);
}

Extended operator*(Extended a, Extended b) {
  if (IsNanOrUnsupported(a) || IsNanOrUnsupported(b)) return PropagateNan(a, b);
  const bool negative = Negative(a) != Negative(b);
  if (IsInfinite(a) || IsInfinite(b)) {
    if (IsZero(a) || IsZero(b)) return kIndefinite;
    return Infinity(negative);
  }
  if (IsZero(a) || IsZero(b)) return Zero(negative);
  const Unpacked x = Unpack(a), y = Unpack(b);
  U128 product = U128{x.sig} * y.sig;  // top bit at 126 or 127
  int exp = x.exp + y.exp;
  if ((product >> 127) != 0) {
    ++exp;
  } else {
    product <<= 1;
  }
  return RoundExtended(negative, exp, product, nullptr);
}

Extended operator/(Extended a, Extended b) {
  if (IsNanOrUnsupported(a) || IsNanOrUnsupported(b)) return PropagateNan(a, b);
  const bool negative = Negative(a) != Negative(b);
  if (IsInfinite(a)) return IsInfinite(b) ? kIndefinite : Infinity(negative);
  if (IsInfinite(b)) return Zero(negative);
  if (IsZero(b)) return IsZero(a) ? kIndefinite : Infinity(negative);
  if (IsZero(a)) return Zero(negative);
  const Unpacked x = Unpack(a), y = Unpack(b);
  // 128 quotient bits with the top one set, in two long divisions, and the remainder sticky.
  const bool larger = x.sig >= y.sig;
  const U128 numerator = U128{x.sig} << (larger ? 63 : 64);
  const U128 q1 = numerator / y.sig;
  const U128 r1 = numerator % y.sig;
  const U128 q2 = (r1 << 64) / y.sig;
  const U128 r2 = (r1 << 64) % y.sig;
  const U128 quotient = (q1 << 64) | q2 | (r2 != 0 ? 1 : 0);
  return RoundExtended(negative, x.exp - y.exp - (larger ? 0 : 1), quotient, nullptr);
}

int Extended::Compare(Extended a, Extended b) {
  if (IsNanOrUnsupported(a) || IsNanOrUnsupported(b)) return 2;
  if (IsZero(a) && IsZero(b)) return 0;
  // Finite and infinite values order by (exponent field, significand) within a sign; a denormal's
  // field 0 sorts below every normal exponent.
  const auto magnitude = [](Extended x) {
    return (U128{static_cast<std::uint64_t>(Field(x))} << 64) | x.Significand();
  };
  const bool negA = Negative(a) && !IsZero(a), negB = Negative(b) && !IsZero(b);
  if (negA != negB) return negA ? -1 : 1;
  const U128 ma = IsZero(a) ? 0 : magnitude(a), mb = IsZero(b) ? 0 : magnitude(b);
  if (ma == mb) return 0;
  return (ma < mb) != negA ? -1 : 1;
}

std::int64_t Extended::Truncate(int digits) const {
  const std::int64_t indefinite =
      -(std::int64_t{1} << (digits - 1)) - (std::int64_t{1} << (digits - 1));
  if (IsNanOrUnsupported(*this) || IsInfinite(*this)) return indefinite;
  if (IsZero(*this)) return 0;
  const Unpacked u = Unpack(*this);
  if (u.exp < 0) return 0;
  if (u.exp > digits) return indefinite;
  const std::uint64_t magnitude = u.exp >= 63 ? u.sig : u.sig >> (63 - u.exp);
  const std::uint64_t limit = std::uint64_t{1} << digits;  // the smallest value's magnitude
  if (u.negative) {
    if (magnitude > limit) return indefinite;
    return static_cast<std::int64_t>(0 - magnitude);
  }
  if (magnitude >= limit) return indefinite;
  return static_cast<std::int64_t>(magnitude);
}

bool IsNan(Extended x) {
  return IsNanOrUnsupported(x);
}

Extended Sqrt(Extended x) {
  if (IsNanOrUnsupported(x)) return PropagateNan(x, x);
  if (IsZero(x)) return x;
  if (Negative(x)) return kIndefinite;
  if (IsInfinite(x)) return x;
  const Unpacked u = Unpack(x);
  // value = m * 2^(exp - 63 - k) with m = sig << k, k = 63 or 64 making the power even; the root
  // of m lies in [2^63, 2^64).
  const int k = ((u.exp - 63 - 63) % 2 == 0) ? 63 : 64;
  const U128 m = U128{u.sig} << k;
  const double estimate = std::sqrt(static_cast<double>(m));
  std::uint64_t root =
      estimate >= 0x1p64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(estimate);
  root = std::max(root, kTop);
  // One Newton step from the double's estimate, then exact corrections.
  root = static_cast<std::uint64_t>(std::min<U128>((U128{root} + m / root) / 2, ~std::uint64_t{0}));
  while (U128{root} * root > m) --root;
  while (root != ~std::uint64_t{0} && U128{root + 1} * (root + 1) <= m) ++root;
  const U128 remainder = m - U128{root} * root;
  // The root's next bit is 1 exactly when m >= (root + 1/2)^2, that is remainder > root; the root
  // of an integer is never a half, so there are no ties.
  const std::uint64_t low = (remainder > root ? kTop : 0) | (remainder != 0 ? 1 : 0);
  const int exp = (u.exp - 63 - k) / 2 + 63;
  return RoundExtended(false, exp, (U128{root} << 64) | low, nullptr);
}

namespace {

// Rounds a finite value to an integral one: `up` decides from the integer part, the fraction and
// half of the fraction's unit whether the magnitude goes up by one.
template <typename Up>
Extended ToIntegral(Extended x, bool negative, Up up) {
  const Unpacked u = Unpack(x);
  if (u.exp >= 63) return x;
  std::uint64_t integer = 0, fraction = 0, half = 0;
  if (u.exp >= 0) {
    const int bits = 63 - u.exp;  // fraction bits, 1..63
    integer = u.sig >> bits;
    fraction = u.sig & ((std::uint64_t{1} << bits) - 1);
    half = std::uint64_t{1} << (bits - 1);
  } else if (u.exp == -1) {  // in [1/2, 1)
    fraction = u.sig;
    half = kTop;
  } else {  // below 1/2: compares as a fraction below the half
    fraction = 1;
    half = kTop;
  }
  if (up(integer, fraction, half)) ++integer;
  const Extended magnitude = Extended(integer);
  return negative ? Extended::FromBits(magnitude.SignExponent() | 0x8000, magnitude.Significand())
                  : magnitude;
}

}  // namespace

Extended Rint(Extended x) {
  if (IsNanOrUnsupported(x)) return PropagateNan(x, x);
  if (IsZero(x) || IsInfinite(x)) return x;
  return ToIntegral(x, Negative(x),
                    [](std::uint64_t integer, std::uint64_t fraction, std::uint64_t half) {
                      return fraction > half || (fraction == half && (integer & 1) != 0);
                    });
}

Extended Floor(Extended x) {
  if (IsNanOrUnsupported(x)) return PropagateNan(x, x);
  if (IsZero(x) || IsInfinite(x)) return x;
  const bool negative = Negative(x);
  return ToIntegral(x, negative, [negative](std::uint64_t, std::uint64_t fraction, std::uint64_t) {
    return negative && fraction != 0;
  });
}

}  // namespace oberbeck
