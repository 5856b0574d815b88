#pragma once
// A run replayed outside the window, with the bench's own decision at every tick, for checks and
// simulations (the instructor's check of the readings, the collision program): the run is
// RunControl's own (Timer1Timer, tick by tick), and a stop at each tick is its own stop
// sequence on a copy of the state, which tells whether the bench would offer the reading.

#include <functional>
#include <string>
#include <vector>

namespace oberbeck {

struct TickDecision {
  std::string clock;       // the stopwatch's text after the tick
  double clockTime = 0.0;  // ClockTime after the tick, s
  double path = 0.0;       // LoadPath after the tick, m
  bool offered = false;    // whether a stop at this tick offers the reading
};

// Runs the row with the typed r, m and h (texts as in the fields) from rest, one tick after the
// other, for as long as `goOn` says of the last tick (at least one tick).
std::vector<TickDecision> ReplayRun(const std::string& r, const std::string& m,
                                    const std::string& h,
                                    const std::function<bool(const TickDecision&)>& goOn);

}  // namespace oberbeck
