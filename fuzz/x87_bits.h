#pragma once
// The x87 `long double` (the fuzz targets are built for x86-64 only) and the program's Extended
// hold the same ten bytes: the x87 is the oracle the targets compare the arithmetic with.

#include <cfloat>
#include <cstdint>
#include <cstring>

#include "numbers/extended.h"

static_assert(LDBL_MANT_DIG == 64, "the fuzz targets compare with the x87 long double");

inline oberbeck::Extended FromX87(long double value) {
  std::uint64_t significand = 0;
  std::uint16_t signExponent = 0;
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
  return oberbeck::Extended::FromBits(signExponent, significand);
}

inline long double ToX87(oberbeck::Extended value) {
  unsigned char bytes[sizeof(long double)] = {};
  const std::uint64_t significand = value.Significand();
  const std::uint16_t signExponent = value.SignExponent();
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  long double result;
  std::memcpy(&result, bytes, sizeof result);
  return result;
}
