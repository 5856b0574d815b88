/*
 * Picks the sound cue for one run tick from the path before and after it. A crossing outranks a
 * step, and silences the run until the next first tick.
 */
#include "simulation/marker_cue.h"

#include "numbers/decimal_text.h"
#include "numbers/errors.h"
#include "simulation/offer_rule.h"

namespace oberbeck {

namespace {

// The number of whole tenths of a metre in a path.
long Tenths(double path) {
  return static_cast<long>(Floor(Extended(path) * 10));
}

}  // namespace

MarkerCue MarkerCues::AfterTick(Extended h, const SimulationState& before,
                                const SimulationState& after) {
  const bool firstTick = before.ClockTime == 0.0;
  if (firstTick) crossed_ = false;
  if (crossed_) return MarkerCue::None;
  const bool heldBefore = !firstTick && OffersReading(h, before.LoadPath);
  if (OffersReading(h, after.LoadPath)) {
    // The rule may already hold uncued when h is retyped mid-fall, say from 0.4 to 0.2 at path
    // 0.18.
    if (heldBefore) return MarkerCue::None;
    crossed_ = true;
    return MarkerCue::Crossing;
  }
  // With h at 0.3, moving from 0.099 to 0.101 raises the tenths from 0 to 1.
  if (after.LoadPath < h && Tenths(after.LoadPath) > Tenths(before.LoadPath))
    return MarkerCue::Step;
  return MarkerCue::None;
}

std::optional<Extended> CuePath(const std::string& text) {
  try {
    return StrToFloat(text);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

}  // namespace oberbeck
