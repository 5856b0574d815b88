#pragma once
// The x87 unit as the oracle of the extended arithmetic. Where `long double` is its 80-bit format
// (x86 with g++ or clang), its results are the ones Extended must give, bit for bit; elsewhere the
// tests that ask it are skipped (SKIP_WITHOUT_X87) and the every-tick digest speaks for the
// numbers.

#include <gtest/gtest.h>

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

#define SKIP_WITHOUT_X87() \
  if (!::oberbeck::x87::kAvailable) GTEST_SKIP() << "long double is not the x87 format here"

namespace oberbeck::x87 {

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

// The same ten bytes (for GoogleTest's messages and exact comparisons).
inline bool SameBits(Extended a, Extended b) {
  return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

inline void PrintTo(Extended value, std::ostream* out) {
  char text[48];
  std::snprintf(text, sizeof text, "0x%04X:%016llX", value.SignExponent(),
                static_cast<unsigned long long>(value.Significand()));
  *out << text;
}

}  // namespace oberbeck
