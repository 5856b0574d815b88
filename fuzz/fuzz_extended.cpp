// Every operation of Extended against the x87 unit, on any two operands the fuzzer makes: the same
// ten bytes for + - * / sqrt rint floor and the conversion to double, the same answer for the
// comparisons, isnan and the conversions to integers.
//
// Input: an operation byte, then two operands of ten bytes each (significand, then sign and
// exponent, little-endian as the x87 stores them). Encodings that no operation produces (an
// exponent without the integer bit, a denormal with it) are left out: the x87 calls the former
// invalid and reads the latter as another encoding of a normal value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "../tests/core/x87_bits.h"
#include "fuzz_check.h"
#include "numbers/extended.h"

// The fuzz targets are built for x86-64 only: the x87 is there to compare with.
static_assert(oberbeck::x87::kAvailable, "the fuzz targets compare with the x87 long double");

using oberbeck::SameBits;
using oberbeck::x87::FromX87;
using oberbeck::x87::ToX87;

namespace {

oberbeck::Extended Operand(const std::uint8_t* data) {
  std::uint64_t significand = 0;
  std::uint16_t signExponent = 0;
  std::memcpy(&significand, data, 8);
  std::memcpy(&signExponent, data + 8, 2);
  return oberbeck::Extended::FromBits(signExponent, significand);
}

bool Canonical(oberbeck::Extended x) {
  const bool integerBit = (x.Significand() >> 63) != 0;
  return (x.SignExponent() & 0x7FFF) == 0 ? !integerBit : integerBit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 21) return 0;
  const oberbeck::Extended a = Operand(data + 1), b = Operand(data + 11);
  if (!Canonical(a) || !Canonical(b)) return 0;
  const long double la = ToX87(a), lb = ToX87(b);
  switch (data[0] % 6) {
    case 0:
      FUZZ_CHECK(SameBits(a + b, FromX87(la + lb)), "a + b as the x87");
      break;
    case 1:
      FUZZ_CHECK(SameBits(a - b, FromX87(la - lb)), "a - b as the x87");
      break;
    case 2:
      FUZZ_CHECK(SameBits(a * b, FromX87(la * lb)), "a * b as the x87");
      break;
    case 3:
      FUZZ_CHECK(SameBits(a / b, FromX87(la / lb)), "a / b as the x87");
      break;
    case 4: {
      FUZZ_CHECK(SameBits(oberbeck::Sqrt(a), FromX87(std::sqrt(la))), "sqrt as the x87");
      FUZZ_CHECK(SameBits(oberbeck::Rint(a), FromX87(std::rint(la))), "rint as the x87");
      FUZZ_CHECK(SameBits(oberbeck::Floor(a), FromX87(std::floor(la))), "floor as the x87");
      FUZZ_CHECK(oberbeck::IsNan(a) == std::isnan(la), "isnan as the x87");
      const double ours = static_cast<double>(a), x87 = static_cast<double>(la);
      FUZZ_CHECK(std::memcmp(&ours, &x87, sizeof ours) == 0, "the double as the x87's");
      if (!std::isnan(la) && std::fabs(la) < 0x1p62L) {
        FUZZ_CHECK(static_cast<std::int64_t>(a) == static_cast<std::int64_t>(la),
                   "the 64-bit integer as the x87's");
      }
      if (!std::isnan(la) && std::fabs(la) < 0x1p30L) {
        FUZZ_CHECK(static_cast<std::int32_t>(a) == static_cast<std::int32_t>(la),
                   "the 32-bit integer as the x87's");
      }
      break;
    }
    default:
      FUZZ_CHECK((a == b) == (la == lb) && (a < b) == (la < lb) && (a <= b) == (la <= lb) &&
                     (a > b) == (la > lb) && (a >= b) == (la >= lb),
                 "the comparisons as the x87's");
      break;
  }
  return 0;
}
