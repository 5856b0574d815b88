// Each operation of the program's Extended against the same operation of the x87 long double
// (where long double is the x87 format), on operands of the size the bench computes with.

#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "numbers/extended.h"

namespace {

constexpr std::size_t kCount = 1024;  // a power of two: the index wraps with a mask

// Operands between about 1e-4 and 1e3, as the path, time, masses and pixels are.
std::vector<double> Operands(std::uint64_t seed) {
  // A fixed seed gives both number types the same operands, so their timings can be compared.
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> exponent(-4.0, 3.0), mantissa(1.0, 10.0);
  std::vector<double> v(kCount);
  // A uniform exponent spreads the operands over the decades instead of crowding them near the
  // top: mantissa 2 with exponent -1 gives 0.2. All are positive, so division and square root meet
  // no zero or negative operand.
  for (double& d : v) d = mantissa(random) * std::pow(10.0, exponent(random));
  return v;
}

template <typename T>
std::vector<T> As(const std::vector<double>& v) {
  // The range constructor converts element by element from double to T.
  return std::vector<T>(v.begin(), v.end());
}

template <typename T, typename Op>
void Binary(benchmark::State& st, Op op) {
  // Operands are drawn and converted before the timed loop, so neither is measured. Different
  // seeds keep a and b from being the same list.
  const std::vector<T> a = As<T>(Operands(1)), b = As<T>(Operands(2));
  std::size_t k = 0;
  for (auto _ : st) {
    // The result is otherwise unused, and the compiler could drop the operation without this.
    benchmark::DoNotOptimize(op(a[k], b[k]));
    // After index 1023, 1024 & 1023 gives 0; the mask avoids a branch or a division inside the
    // timed loop.
    k = (k + 1) & (kCount - 1);
  }
}

template <typename T, typename Op>
void Unary(benchmark::State& st, Op op) {
  // One operand list is enough here; the loop is otherwise the one in Binary, so both kinds carry
  // the same overhead.
  const std::vector<T> a = As<T>(Operands(3));
  std::size_t k = 0;
  for (auto _ : st) {
    benchmark::DoNotOptimize(op(a[k]));
    k = (k + 1) & (kCount - 1);
  }
}

using oberbeck::Extended;

void BM_ExtendedAdd(benchmark::State& st) {
  // T must be named because it appears in no argument; Op is deduced from the lambda.
  Binary<Extended>(st, [](Extended a, Extended b) { return a + b; });
}
void BM_ExtendedSub(benchmark::State& st) {
  Binary<Extended>(st, [](Extended a, Extended b) { return a - b; });
}
void BM_ExtendedMul(benchmark::State& st) {
  Binary<Extended>(st, [](Extended a, Extended b) { return a * b; });
}
void BM_ExtendedDiv(benchmark::State& st) {
  Binary<Extended>(st, [](Extended a, Extended b) { return a / b; });
}
void BM_ExtendedLess(benchmark::State& st) {
  Binary<Extended>(st, [](Extended a, Extended b) { return a < b; });
}
void BM_ExtendedSqrt(benchmark::State& st) {
  Unary<Extended>(st, [](Extended a) { return oberbeck::Sqrt(a); });
}
void BM_ExtendedRint(benchmark::State& st) {
  // The factor 1000 lifts small operands to where rounding has a whole part to find: 0.0123
  // becomes 12.3, then 12. The time therefore includes one multiplication.
  Unary<Extended>(st, [](Extended a) { return oberbeck::Rint(a * 1000); });
}
void BM_ExtendedFloor(benchmark::State& st) {
  // Taken without scaling, so operands below 1 give 0.
  Unary<Extended>(st, [](Extended a) { return oberbeck::Floor(a); });
}
void BM_ExtendedToDouble(benchmark::State& st) {
  // An operand that came from a double would convert back without rounding. Dividing by 3 fills
  // the lower bits, so the conversion has to round; the division is part of the time.
  Unary<Extended>(st, [](Extended a) { return static_cast<double>(a / 3); });
}
BENCHMARK(BM_ExtendedAdd);
BENCHMARK(BM_ExtendedSub);
BENCHMARK(BM_ExtendedMul);
BENCHMARK(BM_ExtendedDiv);
BENCHMARK(BM_ExtendedLess);
BENCHMARK(BM_ExtendedSqrt);
BENCHMARK(BM_ExtendedRint);
BENCHMARK(BM_ExtendedFloor);
BENCHMARK(BM_ExtendedToDouble);

#if LDBL_MANT_DIG == 64
using X87 = long double;

// With a 64-bit significand, long double holds each double operand exactly. Each function below
// mirrors the Extended one of the same suffix and must change together with it.
void BM_X87Add(benchmark::State& st) {
  Binary<X87>(st, [](X87 a, X87 b) { return a + b; });
}
void BM_X87Sub(benchmark::State& st) {
  Binary<X87>(st, [](X87 a, X87 b) { return a - b; });
}
void BM_X87Mul(benchmark::State& st) {
  Binary<X87>(st, [](X87 a, X87 b) { return a * b; });
}
void BM_X87Div(benchmark::State& st) {
  Binary<X87>(st, [](X87 a, X87 b) { return a / b; });
}
void BM_X87Less(benchmark::State& st) {
  Binary<X87>(st, [](X87 a, X87 b) { return a < b; });
}
void BM_X87Sqrt(benchmark::State& st) {
  // The long double overload is chosen by the argument's type, so nothing is narrowed to double.
  Unary<X87>(st, [](X87 a) { return std::sqrt(a); });
}
void BM_X87Rint(benchmark::State& st) {
  // Keeps the same multiplication as the Extended case, so the two differ in the number type
  // alone. std::rint follows the current rounding mode, by default to nearest with ties to even:
  // 2.5 gives 2.
  Unary<X87>(st, [](X87 a) { return std::rint(a * 1000); });
}
void BM_X87Floor(benchmark::State& st) {
  Unary<X87>(st, [](X87 a) { return std::floor(a); });
}
void BM_X87ToDouble(benchmark::State& st) {
  // Here the cast rounds a 64-bit significand to the 53 bits of a double.
  Unary<X87>(st, [](X87 a) { return static_cast<double>(a / 3); });
}
// Registered in the same order as the Extended set, so the two blocks of results line up row by
// row.
BENCHMARK(BM_X87Add);
BENCHMARK(BM_X87Sub);
BENCHMARK(BM_X87Mul);
BENCHMARK(BM_X87Div);
BENCHMARK(BM_X87Less);
BENCHMARK(BM_X87Sqrt);
BENCHMARK(BM_X87Rint);
BENCHMARK(BM_X87Floor);
BENCHMARK(BM_X87ToDouble);
#endif

}  // namespace
