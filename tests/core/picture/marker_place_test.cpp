// The marker's place after a stop, as a screen reader says it: the ruler's reading at the drawn
// position, and how far it stands from h.
#include "picture/marker_place.h"

#include <gtest/gtest.h>

#include <limits>

namespace oberbeck {
namespace {

struct Place {
  std::int32_t drawnPos;
  std::optional<Extended> h;
  const char* text;
};

TEST(MarkerPlace, SaysTheRulerMarkAndTheDistanceToH) {
  const Place places[] = {
      {353, 0.40L,
       "Красная черта груза против отметки 45,3 см линейки, отметка h — 50,0 см: черта не дошла "
       "до h 4,7 см."},
      {418, 0.40L,
       "Красная черта груза ниже конца линейки, за отметкой 50 см, отметка h — 50,0 см: черта "
       "прошла h на 1,8 см."},
      {408, 0.40L,
       "Красная черта груза против отметки 50,8 см линейки, отметка h — 50,0 см: черта прошла h "
       "на 0,8 см."},
      {200, 0.2L,
       "Красная черта груза против отметки 30,0 см линейки, отметка h — 30,0 см: черта на h."},
      // At rest, and with an h the ruler does not reach.
      {0, 0.0L,
       "Красная черта груза против отметки 10,0 см линейки, отметка h — 10,0 см: черта на h."},
      {5, 0.0004L,
       "Красная черта груза против отметки 10,5 см линейки, отметка h — 10,0 см: черта прошла h на "
       "0,5 см."},
      {430, 1.5L,
       "Красная черта груза ниже конца линейки, за отметкой 50 см, отметка h — 160,0 см: черта не "
       "дошла до h 107,0 см."},
      // h above the ruler's top: a mark before its zero.
      {0, -0.105L,
       "Красная черта груза против отметки 10,0 см линейки, отметка h — -0,5 см: черта прошла h "
       "на 10,5 см."},
      // A field that is no number, or a number no ruler could show: the place alone.
      {100, std::nullopt, "Красная черта груза против отметки 20,0 см линейки."},
      {100, std::numeric_limits<Extended>::infinity(),
       "Красная черта груза против отметки 20,0 см линейки."},
      {100, 1e300L, "Красная черта груза против отметки 20,0 см линейки."},
  };
  for (const Place& place : places) {
    EXPECT_EQ(MarkerPlaceText(place.drawnPos, place.h), place.text) << place.drawnPos;
  }
}

}  // namespace
}  // namespace oberbeck
