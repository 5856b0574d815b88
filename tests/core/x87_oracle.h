#pragma once
// The x87 unit as the oracle of the extended arithmetic. Where `long double` is its 80-bit format
// (x86 with g++ or clang), its results are the ones Extended must give, bit for bit; elsewhere the
// tests that ask it are skipped (SKIP_WITHOUT_X87) and the every-tick digest speaks for the
// numbers.

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

#include "numbers/extended.h"
#include "x87_bits.h"

#define SKIP_WITHOUT_X87() \
  if (!::oberbeck::x87::kAvailable) GTEST_SKIP() << "long double is not the x87 format here"

// The C library's long double functions are the x87's own only where they are glibc's: mingw's
// from_chars(long double) reads through double (it finds 5E-4168 too small), so the reader's
// oracle is skipped there.
#if OBERBECK_X87_ORACLE && !defined(_WIN32)
#define OBERBECK_X87_LIBRARY 1
#else
#define OBERBECK_X87_LIBRARY 0
#endif
#define SKIP_WITHOUT_X87_LIBRARY()         \
  if (!::oberbeck::x87::kLibraryAvailable) \
  GTEST_SKIP() << "the C library's long double functions are not the x87's own here"

namespace oberbeck::x87 {

inline constexpr bool kLibraryAvailable = OBERBECK_X87_LIBRARY != 0;

// The x87's own square root (fsqrt), not the C library's: mingw's sqrtl passes a signalling NaN
// through unquieted, where the instruction quiets it.
inline long double Sqrt87(long double x) {
#if OBERBECK_X87_ORACLE
  asm("fsqrt" : "+t"(x));
  return x;
#else
  return x;  // never asked: the oracle's tests are skipped here
#endif
}

}  // namespace oberbeck::x87

namespace oberbeck {

// An Extended's ten bytes in GoogleTest's messages.
inline void PrintTo(Extended value, std::ostream* out) {
  char text[48];
  std::snprintf(text, sizeof text, "0x%04X:%016llX", value.SignExponent(),
                static_cast<unsigned long long>(value.Significand()));
  *out << text;
}

}  // namespace oberbeck
