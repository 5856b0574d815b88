#pragma once
// The x87's 80-bit `long double` and the program's Extended hold the same ten bytes (the 64-bit
// significand, then the sign and the 15-bit exponent, little-endian): the bits of one as the other,
// for the tests and the fuzz targets that take the x87 unit as the oracle of the extended
// arithmetic. Without GoogleTest, so that the fuzz targets include it too.

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "numbers/extended.h"

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define OBERBECK_X87_ORACLE 1
#else
#define OBERBECK_X87_ORACLE 0
#endif

namespace oberbeck::x87 {

// Whether `long double` is the x87's format here (x86 with g++ or clang).
inline constexpr bool kAvailable = OBERBECK_X87_ORACLE != 0;

// The x87 value's own bits as an Extended.
inline Extended FromX87(long double value) {
  if (!kAvailable) throw std::logic_error("no x87 long double on this platform");
  std::uint64_t significand = 0;
  std::uint16_t signExponent = 0;
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
  return Extended::FromBits(signExponent, significand);
}

inline long double ToX87(Extended value) {
  if (!kAvailable) throw std::logic_error("no x87 long double on this platform");
  unsigned char bytes[sizeof(long double)] = {};
  const std::uint64_t significand = value.Significand();
  const std::uint16_t signExponent = value.SignExponent();
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  long double result;
  std::memcpy(&result, bytes, sizeof result);
  return result;
}

}  // namespace oberbeck::x87

namespace oberbeck {

// The same ten bytes.
inline bool SameBits(Extended a, Extended b) {
  return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

}  // namespace oberbeck
