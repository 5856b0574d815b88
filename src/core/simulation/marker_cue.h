#pragma once
// When the bench sounds its cue for a student who cannot see the load: a tone at the tick where
// the offer rule starts to hold (the earliest tick at which «Стоп» is offered the reading), and a
// softer tick at each 0,1 m of path before it, so that the fall is heard coming.

#include <optional>
#include <string>

#include "numbers/extended.h"
#include "simulation/state.h"

namespace oberbeck {

enum class MarkerCue { None, Step, Crossing };

// The cues of one run after another, tick by tick. A run begins at the tick whose state before it
// shows the stopwatch at 0 (the start sequence's reset): the load at rest is no reading, so the
// rule holding at the first tick is where it starts to hold. One Crossing per run at most, even if
// h is retyped during the fall.
class MarkerCues {
 public:
  // The cue after one run tick: `before` and `after` the run's state either side of it, h as the
  // path field reads at this tick (as the stop would read it).
  MarkerCue AfterTick(Extended h, const SimulationState& before, const SimulationState& after);

 private:
  bool crossed_ = false;
};

// h from the path field's text as the stop reads it, or nothing when the text is no number (the
// cue is then silent; the tick never fails for it).
std::optional<Extended> CuePath(const std::string& text);

}  // namespace oberbeck
