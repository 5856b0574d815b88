#pragma once
// The simulation state shared by the admission, the run control and the cross model. All reals are
// doubles, as stored; formulas that produce them work in extended precision.

namespace oberbeck {

struct SimulationState {
  bool Running = false;        // true from an admitted start to Stop
  double WeightDist = 0.02;    // r, metres
  double LoadMass = 0.0;       // m, kilograms
  double WeightInertia = 0.0;  // I, kg*m^2
  double AngAccel = 0.0;       // eps, rad/s^2
  double LoadPath = 0.0;       // s, metres, as of the last run tick
  double ClockTime = 0.0;      // t, seconds, the stopwatch's value
};

}  // namespace oberbeck
