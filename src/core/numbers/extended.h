#pragma once
// The program computes in x87 extended precision: a 64-bit significand, rounding to nearest with
// ties to even. On x86-64 with g++ or clang that is `long double`; elsewhere the build must stop
// rather than compute other numbers.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace oberbeck {

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended format with a 64-bit significand: the worked "
              "values of the dynamics and the cross model depend on it. Build with g++ or clang "
              "for x86-64.");

using Extended = long double;

// The x87 unit's control word (precision control in bits 8-9, rounding control in bits 10-11).
std::uint16_t X87ControlWord();

// Why the x87 unit would not compute the program's numbers, or nothing when it would: its precision
// control must give the 64-bit significand and its rounding control round to nearest. The main
// thread starts so on Linux and with mingw-w64 on Windows, and so do std::threads; a thread made by
// Windows' own CreateThread starts at 53 bits. The program's main and the test programs' mains
// check it before anything is computed.
std::optional<std::string> ExtendedArithmeticFault();

}  // namespace oberbeck
