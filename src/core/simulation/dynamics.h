#pragma once
// The physical model of the pendulum. Every formula is evaluated in extended precision in the order
// written beside it and rounded to double only where the result is returned.
//
// Apparatus: four weights of m0 = 0.2 kg (diameter d and length l of 0.02 m) at distance r from the
// axis, hub pulley radius R = 0.025 m, g = 9.8 m/s^2, friction torque M = 0.003 N*m, moment of
// inertia of the other turning parts I0 = 0.005 kg*m^2.

#include "numbers/decimal_constants.h"
#include "numbers/extended.h"

namespace oberbeck {

// The apparatus' constants, each the extended value nearest to its decimal figure. The processing
// takes its double constants from these (results/results.h).
namespace bench {
inline constexpr Extended kWeightSize = decimal::k0_02;       // d and l of a weight, m
inline constexpr Extended kFourWeightMasses = decimal::k0_8;  // 4*m0, kg
inline constexpr Extended kPulleyRadius = decimal::k0_025;    // R, m
inline constexpr Extended kGravity = decimal::k9_8;           // g, m/s^2
inline constexpr Extended kFrictionTorque = decimal::k0_003;  // M, N*m
inline constexpr Extended kOtherPartsInertia =
    decimal::k0_005;  // I0 of the other turning parts, kg*m^2
}  // namespace bench

// I(r) = 0.8*r^2 + 0.8*(0.02^2/12 + 0.02^2/16), in kg*m^2:
//   a = 0.02*0.02/16; b = (0.02*0.02/12 + a)*0.8; I = r*r*0.8 + b.
double InertiaOfWeights(double r);

// eps = (m*g*R - M) / (m*R^2 + I0 + I), in rad/s^2:
//   den = 0.025*0.025*m + (0.005 + I); num = 9.8*m*0.025 - 0.003; eps = num/den.
double AngularAcceleration(double I, double m);

// The load's path s(t) = eps*R*t^2/2 after t seconds from rest, in metres:
//   A = t*t*0.025; B = 9.8*m*0.025 - 0.003; N = A*B; Q = (0.025*0.025*m + (0.005 + I))*2; s = N/Q.
double LoadPathAt(double t, double m, double I);

}  // namespace oberbeck
