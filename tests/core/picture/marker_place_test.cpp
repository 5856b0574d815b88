// The marker's place after a stop, as a screen reader says it: the ruler's reading at the drawn
// position, and how far it stands from h.
#include "picture/marker_place.h"

#include <gtest/gtest.h>

#include <limits>

#include "numbers/decimal_text.h"

namespace oberbeck {
namespace {

struct Place {
  std::int32_t drawnPos;
  std::optional<Extended> h;
  const char* text;
};

TEST(MarkerPlace, SaysTheRulerMarkAndTheDistanceToH) {
  const Place places[] = {
      {353, StrToFloat("0,40"),
       "Красная черта груза против отметки 45,3 см линейки, отметка h — 50,0 см: черта не дошла "
       "до h 4,7 см."},
      {418, StrToFloat("0,40"),
       "Красная черта груза ниже конца линейки, за отметкой 50 см, отметка h — 50,0 см: черта "
       "прошла h на 1,8 см."},
      {408, StrToFloat("0,40"),
       "Красная черта груза против отметки 50,8 см линейки, отметка h — 50,0 см: черта прошла h "
       "на 0,8 см."},
      {200, StrToFloat("0,2"),
       "Красная черта груза против отметки 30,0 см линейки, отметка h — 30,0 см: черта на h."},
      // At rest, and with an h the ruler does not reach.
      {0, StrToFloat("0,0"),
       "Красная черта груза против отметки 10,0 см линейки, отметка h — 10,0 см: черта на h."},
      {5, StrToFloat("0,0004"),
       "Красная черта груза против отметки 10,5 см линейки, отметка h — 10,0 см: черта прошла h на "
       "0,5 см."},
      {430, StrToFloat("1,5"),
       "Красная черта груза ниже конца линейки, за отметкой 50 см, отметка h — 160,0 см: черта не "
       "дошла до h 107,0 см."},
      // h above the ruler's top: a mark before its zero.
      {0, StrToFloat("-0,105"),
       "Красная черта груза против отметки 10,0 см линейки, отметка h — -0,5 см: черта прошла h "
       "на 10,5 см."},
      // A field that is no number, or a number no ruler could show: the place alone.
      {100, std::nullopt, "Красная черта груза против отметки 20,0 см линейки."},
      {100, Extended(std::numeric_limits<double>::infinity()),
       "Красная черта груза против отметки 20,0 см линейки."},
      {100, Extended(1e300), "Красная черта груза против отметки 20,0 см линейки."},
  };
  for (const Place& place : places) {
    EXPECT_EQ(MarkerPlaceText(place.drawnPos, place.h), place.text) << place.drawnPos;
  }
}

}  // namespace
}  // namespace oberbeck
