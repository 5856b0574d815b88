#include "simulation/dynamics.h"

#include "numbers/decimal_text.h"
#include "numbers/errors.h"
#include "numbers/extended.h"

namespace oberbeck {

namespace {

// An extended division that raises as the floating-point unit does: zero divided by zero is an
// invalid operation, anything else divided by zero a division by zero.
Extended Divide(Extended num, Extended den) {
  if (den == 0.0L) {
    if (num == 0.0L) throw EInvalidOp();
    throw EZeroDivide();
  }
  return num / den;
}

}  // namespace

double InertiaOfWeights(double r) {
  const Extended a = 0.02L * 0.02L / 16;
  const Extended b = (0.02L * 0.02L / 12 + a) * 0.8L;
  const Extended rr = r;
  return StoreDouble(rr * rr * 0.8L + b);
}

double AngularAcceleration(double I, double m) {
  const Extended den = 0.025L * 0.025L * m + (0.005L + I);
  const Extended num = 9.8L * m * 0.025L - 0.003L;
  return StoreDouble(Divide(num, den));
}

double LoadPathAt(double t, double m, double I) {
  const Extended tt = t;
  const Extended A = tt * tt * 0.025L;
  const Extended B = 9.8L * m * 0.025L - 0.003L;
  const Extended N = A * B;
  const Extended Q = (0.025L * 0.025L * m + (0.005L + I)) * 2;
  return StoreDouble(Divide(N, Q));
}

}  // namespace oberbeck
