/*
 * Builds a Russian sentence in stages, the marker's place first and then, for a usable h, its mark
 * and the gap between them, working in whole millimetres until the text is written.
 */
#include "picture/marker_place.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace oberbeck {

namespace {

constexpr std::int32_t kRestMarkMm = 100;    // the marker at rest: the mark 10 cm
constexpr std::int32_t kRulerEndMm = 508;    // the frame's base line
constexpr std::int64_t kFarMm = 1000000000;  // beyond any field's h worth comparing

// Millimetres as the ruler reads them: "45,3".
std::string Centimetres(std::int64_t mm) {
  const long long size = std::llabs(static_cast<long long>(mm));
  char text[32];
  // The sign is written apart because the quotient can lose it: -3 mm gives "-0,3", though -3 / 10
  // is 0.
  std::snprintf(text, sizeof text, "%s%lld,%lld", mm < 0 ? "-" : "", size / 10, size % 10);
  return text;
}

}  // namespace

std::string MarkerPlaceText(std::int32_t drawnPos, std::optional<Extended> h) {
  const std::int64_t markerMm = kRestMarkMm + drawnPos;
  std::string text =
      markerMm > kRulerEndMm
          ? "Красная черта груза ниже конца линейки, за отметкой 50 см"
          : "Красная черта груза против отметки " + Centimetres(markerMm) + " см линейки";
  if (!h) return text + ".";
  const double hMetres = static_cast<double>(*h);
  // Must precede the rounding: llround has no defined result for a NaN, an infinity or a value out
  // of range.
  if (!std::isfinite(hMetres) || std::fabs(hMetres) * 1000.0 > kFarMm) return text + ".";
  const auto hMm =
      static_cast<std::int64_t>(std::llround(static_cast<double>(*h * Extended(1000))));
  text += ", отметка h — " + Centimetres(kRestMarkMm + hMm) + " см: ";
  // Both paths count from rest, without the 100 mm offset: 353 against 400 leaves 47, written
  // "4,7".
  const std::int64_t pathMm = drawnPos;
  if (pathMm < hMm) {
    text += "черта не дошла до h " + Centimetres(hMm - pathMm) + " см.";
  } else if (pathMm > hMm) {
    text += "черта прошла h на " + Centimetres(pathMm - hMm) + " см.";
  } else {
    text += "черта на h.";
  }
  return text;
}

}  // namespace oberbeck
