// The number conversions: the typed texts converted at a press of Start, the stopwatch text
// written and read back at every run tick, and a rejected text (the exception's cost).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "numbers/decimal_text.h"
#include "numbers/errors.h"

namespace {

const std::vector<std::string> kTyped = {"0,1", "0,050", "0,40", "  0,25 ", "0,17", "1,5E-1"};

void BM_StrToFloatTyped(benchmark::State& st) {
  std::size_t k = 0;
  for (auto _ : st) {
    benchmark::DoNotOptimize(oberbeck::StrToFloat(kTyped[k]));
    k = k + 1 == kTyped.size() ? 0 : k + 1;
  }
}
BENCHMARK(BM_StrToFloatTyped);

// A text with a point: EConvertError thrown and caught.
void BM_StrToFloatRejected(benchmark::State& st) {
  for (auto _ : st) {
    try {
      benchmark::DoNotOptimize(oberbeck::StrToFloat("0.1"));
    } catch (const oberbeck::EConvertError& e) {
      benchmark::DoNotOptimize(e.what());
    }
  }
}
BENCHMARK(BM_StrToFloatRejected);

// The stopwatch: the text of a reading with two decimals and its value read back, over a run of
// 0,01 .. 10,00 s.
void BM_FormatClock(benchmark::State& st) {
  int hundredths = 0;
  for (auto _ : st) {
    hundredths = hundredths == 1000 ? 1 : hundredths + 1;
    double t = hundredths / 100.0;
    benchmark::DoNotOptimize(oberbeck::FormatClock(t, 2));
    benchmark::DoNotOptimize(t);
  }
}
BENCHMARK(BM_FormatClock);

}  // namespace
