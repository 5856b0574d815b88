// Every tick the same as on the x87: each run of the table computes the digest that the x87 build
// wrote into run_digests.inc (tests/digest/run_digests). The reference is compiled in, so the test
// needs no file system and runs alike on every platform.
#include "run_digest.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <string_view>

namespace oberbeck {
namespace {

struct ReferenceRun {
  int row;
  const char* r;
  const char* m;
  const char* h;
  int ticks;
  int paintings;
  std::uint64_t digest;
};

constexpr ReferenceRun kReference[] = {
#include "run_digests.inc"
};

TEST(RunDigestReference, CoversTheTableInItsOrder) {
  const std::span<const DigestCase> cases = DigestCases();
  ASSERT_EQ(std::size(kReference), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(kReference[i].row, cases[i].row) << i;
    EXPECT_EQ(std::string_view(kReference[i].r), cases[i].r) << i;
    EXPECT_EQ(std::string_view(kReference[i].m), cases[i].m) << i;
    EXPECT_EQ(std::string_view(kReference[i].h), cases[i].h) << i;
  }
}

// Two runs of the same fall that differ only in h, and so only in the offers and the cues at its
// ticks: the digest takes the decisions in, not only the numbers.
TEST(RunDigestCover, TakesInTheDecisionsNotOnlyTheFall) {
  const RunDigest h5 = DigestOfRun({1, "0,1", "0,1", "0,05"});
  const RunDigest h0 = DigestOfRun({1, "0,1", "0,1", "0"});
  ASSERT_EQ(h5.ticks, h0.ticks);
  ASSERT_EQ(h5.paintings, h0.paintings);
  EXPECT_NE(h5.digest, h0.digest);
}

class RunDigests : public testing::TestWithParam<std::size_t> {};

TEST_P(RunDigests, EqualTheX87Reference) {
  const DigestCase& c = DigestCases()[GetParam()];
  const ReferenceRun& expected = kReference[GetParam()];
  const RunDigest run = DigestOfRun(c);
  EXPECT_EQ(run.ticks, expected.ticks);
  EXPECT_EQ(run.paintings, expected.paintings);
  EXPECT_EQ(run.digest, expected.digest)
      << "computed 0x" << std::hex << run.digest << ", the x87 wrote 0x" << expected.digest
      << "\nthis build's line: " << ReferenceLine(c, run);
}

INSTANTIATE_TEST_SUITE_P(Table, RunDigests, testing::Range<std::size_t>(0, std::size(kReference)),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           return "Case" + std::to_string(info.param + 1);
                         });

}  // namespace
}  // namespace oberbeck
