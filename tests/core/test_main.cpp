// The main of every core test program: the x87 unit must compute as in the program before any test
// runs, or every number the tests compare would mislead.
#include <gtest/gtest.h>

#include <cstdio>

#include "numbers/extended.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (const std::optional<std::string> fault = oberbeck::ExtendedArithmeticFault()) {
    std::fprintf(stderr, "%s\n", fault->c_str());
    return 1;
  }
  return RUN_ALL_TESTS();
}
