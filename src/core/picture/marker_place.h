#pragma once
// Where the load's red marker stands on the ruler after a stop, in words, for a student who cannot
// see it. The ruler counts centimetres from its top; the marker at rest is level with the mark 10
// and moves one millimetre per pixel of the drawn position, so it reads 10 + P/10 cm. The ruler's
// frame ends at 50,8 cm; a marker drawn lower stands below it.

#include <cstdint>
#include <optional>
#include <string>

#include "numbers/extended.h"

namespace oberbeck {

// "Красная черта груза против отметки 45,3 см линейки, отметка h — 50,0 см: черта не дошла до h
// 4,7 см." for the drawn position 353 and h = 0,40 m. Without a valid h (the field is no number)
// the sentence ends after the marker's place.
std::string MarkerPlaceText(std::int32_t drawnPos, std::optional<Extended> h);

}  // namespace oberbeck
