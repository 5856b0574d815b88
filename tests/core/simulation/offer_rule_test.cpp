// The offer rule at its edges, where the arithmetic it is evaluated in decides.
#include "simulation/offer_rule.h"

#include <gtest/gtest.h>

#include "numbers/decimal_text.h"

namespace oberbeck {
namespace {

struct OfferEdge {
  const char* h;  // as typed
  double path;
  bool offered;
};

class OfferRuleEdges : public ::testing::TestWithParam<OfferEdge> {};

// The paths are the doubles next to h -+ 0,05. The cases marked "double" come out the other way
// when the sums are evaluated in double, those marked "h as double" when h is rounded to double
// before the comparison.
TEST_P(OfferRuleEdges, DecidesInExtendedPrecision) {
  const OfferEdge& c = GetParam();
  EXPECT_EQ(OffersReading(StrToFloat(c.h), c.path), c.offered) << c.h << " " << c.path;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OfferRuleEdges,
    ::testing::Values(OfferEdge{"0,40", 0.40, true}, OfferEdge{"0,40", 0.30, false},
                      OfferEdge{"0,40", 0.50, false},
                      OfferEdge{"0,40", 0x1.ccccccccccccdp-2, false},  // 0,45: double
                      OfferEdge{"0,40", 0x1.ccccccccccccbp-2, true},
                      OfferEdge{"0", 0x1.999999999999ap-5, false},  // 0,05: double
                      OfferEdge{"0", -0x1.999999999999ap-5, false},
                      OfferEdge{"0", 0x1.9999999999999p-5, true},
                      OfferEdge{"0,10", 0x1.999999999999ap-5, true},     // 0,05: h as double
                      OfferEdge{"0,10", 0x1.9999999999999p-5, false}));  // double

}  // namespace
}  // namespace oberbeck
