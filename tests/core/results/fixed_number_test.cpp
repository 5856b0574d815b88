// The processing's fixed-point numbers (the window's) round as its CSV does: to the nearest on the
// double's exact value, a tie to the even digit. Exact ties are where two roundings part.
#include <gtest/gtest.h>

#include <string>

#include "results/csv.h"

namespace oberbeck::results {
namespace {

struct FixedCase {
  double value;
  int decimals;
  const char* text;
};

class FixedNumberCases : public testing::TestWithParam<FixedCase> {};

TEST_P(FixedNumberCases, RoundAsTheCsvDoes) {
  const FixedCase& c = GetParam();
  EXPECT_EQ(FixedNumber(c.value, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedNumberCases,
    testing::Values(FixedCase{0.125, 2, "0,12"},  // exact ties: to the even digit
                    FixedCase{0.375, 2, "0,38"}, FixedCase{-0.125, 2, "-0,12"},
                    FixedCase{2.5, 0, "2"}, FixedCase{1234.125, 2, "1234,12"},
                    // 2,675 is stored a little below the tie
                    FixedCase{2.675, 2, "2,67"}, FixedCase{0.0050002, 7, "0,0050002"},
                    FixedCase{-0.0004, 3, "0,000"},  // no minus before zeros
                    FixedCase{12.3, 2, "12,30"}, FixedCase{0.0, 1, "0,0"}));

// A value on a tie at the CSV's sixth significant digit prints alike: the CSV's text is the
// fixed-point one with the digits the window would give it.
TEST(FixedNumber, AgreesWithTheCsvOnTies) {
  for (const auto& [value, decimals] :
       {std::pair{1234.125, 2}, {12345.25, 1}, {-987654.5, 0}, {0.001953125, 8}}) {
    std::string fixed = FixedNumber(value, decimals);
    EXPECT_EQ(CsvNumber(value), fixed) << value;
  }
}

}  // namespace
}  // namespace oberbeck::results
