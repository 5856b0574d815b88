#pragma once
// When the bench offers a reading: at Stop, the path h typed by the student lies within 0.05 m of
// the path the load has covered. The run control decides with it at Stop, and the processing of the
// readings repeats the decision to mark readings the bench could not have given.

#include "numbers/decimal_constants.h"
#include "numbers/extended.h"

namespace oberbeck {

// s - 0.05 <= h <= s + 0.05, evaluated in extended precision: h as StrToFloat read it (not rounded
// to double), s the stored path, 0.05 the extended literal. Rounding any of them to double moves
// the edges by an ulp, and a reading at an edge would be offered by one and refused by the other.
inline bool OffersReading(Extended h, double path) {
  return h <= path + decimal::k0_05 && h >= path - decimal::k0_05;
}

}  // namespace oberbeck
