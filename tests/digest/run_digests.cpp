// Prints run_digests.inc: the digest of every replayed run of the table in run_digest.cpp, as this
// build computes them. The file kept in tests/core/simulation was written by the x87 build (g++ on
// x86-64, `long double`), and every build must print it byte for byte:
//
//   build/tests/run_digests > tests/core/simulation/run_digests.inc   (only for a deliberate change
//                                                                      of what a run computes)
//   build/tests/run_digests | diff tests/core/simulation/run_digests.inc -
#include <cinttypes>
#include <cstdio>
#include <vector>

#include "run_digest.h"

int main() {
  using namespace oberbeck;
  std::vector<RunDigest> runs;
  std::printf(
      "// The digests of the replayed runs of run_digest.cpp's table, written by the x87 build "
      "with\n"
      "// tests/digest/run_digests: row, r, m, h, ticks, paintings, digest. Every build must "
      "print\n"
      "// the same (run_digest_test.cpp, and the aarch64 and WebAssembly stages of the tests).\n");
  for (const DigestCase& c : DigestCases()) {
    runs.push_back(DigestOfRun(c));
    std::printf("%s\n", ReferenceLine(c, runs.back()).c_str());
  }
  std::printf("// All runs together: 0x%016" PRIX64 "\n", CombinedDigest(runs));
  return 0;
}
