#pragma once
// The decimal figures the bench computes with, each as the extended value nearest to it (the value
// the decimal reader gives for its text: numbers/decimal_constants_test checks every one). A
// figure that is an integer or a binary fraction (1000, 0.25) is exact and written as an integer
// or a double instead.

#include "numbers/extended.h"

namespace oberbeck::decimal {

inline constexpr Extended k0_003 = Extended::FromBits(0x3FF6, 0xC49BA5E353F7CED9);
inline constexpr Extended k0_005 = Extended::FromBits(0x3FF7, 0xA3D70A3D70A3D70A);
inline constexpr Extended k0_01 = Extended::FromBits(0x3FF8, 0xA3D70A3D70A3D70A);
inline constexpr Extended k0_02 = Extended::FromBits(0x3FF9, 0xA3D70A3D70A3D70A);
inline constexpr Extended k0_025 = Extended::FromBits(0x3FF9, 0xCCCCCCCCCCCCCCCD);
inline constexpr Extended k0_05 = Extended::FromBits(0x3FFA, 0xCCCCCCCCCCCCCCCD);
inline constexpr Extended k0_3 = Extended::FromBits(0x3FFD, 0x999999999999999A);
inline constexpr Extended k0_43 = Extended::FromBits(0x3FFD, 0xDC28F5C28F5C28F6);
inline constexpr Extended k0_45 = Extended::FromBits(0x3FFD, 0xE666666666666666);
inline constexpr Extended k0_8 = Extended::FromBits(0x3FFE, 0xCCCCCCCCCCCCCCCD);
inline constexpr Extended k9_8 = Extended::FromBits(0x4002, 0x9CCCCCCCCCCCCCCD);

}  // namespace oberbeck::decimal
