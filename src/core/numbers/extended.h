#pragma once
// The program computes in x87 extended precision: a 64-bit significand, rounding to nearest with
// ties to even. On x86-64 with g++ or clang that is `long double`; elsewhere the build must stop
// rather than compute other numbers.

#include <limits>

namespace oberbeck {

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended format with a 64-bit significand: the worked "
              "values of the dynamics and the cross model depend on it. Build with g++ or clang "
              "for x86-64.");

using Extended = long double;

}  // namespace oberbeck
