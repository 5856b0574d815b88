// The check of the x87 unit's settings that the program and the test programs make at start.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <thread>

#include "numbers/extended.h"

namespace oberbeck {
namespace {

// Loads an x87 control word for the test's duration.
class ScopedControlWord {
 public:
  explicit ScopedControlWord(std::uint16_t word) : saved_(X87ControlWord()) { Load(word); }
  ~ScopedControlWord() { Load(saved_); }
  ScopedControlWord(const ScopedControlWord&) = delete;
  ScopedControlWord& operator=(const ScopedControlWord&) = delete;

 private:
  static void Load(std::uint16_t word) { __asm__ volatile("fldcw %0" : : "m"(word)); }
  std::uint16_t saved_;
};

TEST(ExtendedArithmetic, HoldsInTheTestProgramAndInAStdThread) {
  EXPECT_EQ(ExtendedArithmeticFault(), std::nullopt);
  std::optional<std::string> inThread = "not run";
  std::thread([&inThread] { inThread = ExtendedArithmeticFault(); }).join();
  EXPECT_EQ(inThread, std::nullopt);
}

struct WordCase {
  std::uint16_t word;
  bool fault;
};

class ControlWords : public testing::TestWithParam<WordCase> {};

TEST_P(ControlWords, OnlyA64BitSignificandRoundedToNearestPasses) {
  std::optional<std::string> fault;
  Extended twoThirds = 0.0L;
  {
    const ScopedControlWord scoped(GetParam().word);
    fault = ExtendedArithmeticFault();
    volatile Extended two = 2.0L;
    twoThirds = two / 3.0L;
  }
  EXPECT_EQ(fault.has_value(), GetParam().fault);
  // The message names the word, and the word really changes the numbers.
  if (fault) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", GetParam().word);
    EXPECT_NE(fault->find(hex), std::string::npos) << *fault;
    EXPECT_NE(twoThirds, 2.0L / 3.0L);
  } else {
    EXPECT_EQ(twoThirds, 2.0L / 3.0L);
  }
}

INSTANTIATE_TEST_SUITE_P(Words, ControlWords,
                         testing::Values(WordCase{0x037F, false},   // the default
                                         WordCase{0x027F, true},    // 53 bits: double
                                         WordCase{0x007F, true},    // 24 bits: float
                                         WordCase{0x0F7F, true},    // 64 bits, toward zero
                                         WordCase{0x077F, true}));  // 64 bits, downwards

}  // namespace
}  // namespace oberbeck
