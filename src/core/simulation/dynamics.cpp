#include "simulation/dynamics.h"

#include "numbers/decimal_text.h"
#include "numbers/errors.h"
#include "numbers/extended.h"

namespace oberbeck {

namespace {

// An extended division that raises as the floating-point unit does: zero divided by zero is an
// invalid operation, anything else divided by zero a division by zero.
Extended Divide(Extended num, Extended den) {
  if (den == 0) {
    if (num == 0) throw EInvalidOp();
    throw EZeroDivide();
  }
  return num / den;
}

}  // namespace

using namespace bench;

double InertiaOfWeights(double r) {
  const Extended a = kWeightSize * kWeightSize / 16;
  const Extended b = (kWeightSize * kWeightSize / 12 + a) * kFourWeightMasses;
  const Extended rr = r;
  return StoreDouble(rr * rr * kFourWeightMasses + b);
}

double AngularAcceleration(double I, double m) {
  const Extended den = kPulleyRadius * kPulleyRadius * m + (kOtherPartsInertia + I);
  const Extended num = kGravity * m * kPulleyRadius - kFrictionTorque;
  return StoreDouble(Divide(num, den));
}

double LoadPathAt(double t, double m, double I) {
  const Extended tt = t;
  const Extended A = tt * tt * kPulleyRadius;
  const Extended B = kGravity * m * kPulleyRadius - kFrictionTorque;
  const Extended N = A * B;
  const Extended Q = (kPulleyRadius * kPulleyRadius * m + (kOtherPartsInertia + I)) * 2;
  return StoreDouble(Divide(N, Q));
}

}  // namespace oberbeck
