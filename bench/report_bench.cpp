// The report: the page's bytes from the window's texts, and a whole save of them into a file that
// replaces the last one (written, flushed to disk and renamed), as the popup menu's command does.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/report_file.h"
#include "report/report.h"

namespace {

// A full grid of readings: the texts a student has typed and recorded.
oberbeck::ReportTexts TypicalTexts() {
  oberbeck::ReportTexts t;
  t.Param = {"0,02", "0,05", "0,1", "0,17", "0,25", "0,05", "0,1", "0,15", "0,2", "0,3"};
  for (auto& row : t.Cell) row = {"6,57", "6,60", "6,55", "6,61", "6,58"};
  t.Hfield = "0,40";
  t.Mfield = "0,05";
  t.Rfield = "0,17";
  return t;
}

// Every text a Cyrillic word with characters that need escaping.
oberbeck::ReportTexts CyrillicTexts() {
  oberbeck::ReportTexts t;
  for (auto& p : t.Param) p = "ноль целых <одна> десятая";
  for (auto& row : t.Cell) {
    for (auto& c : row) c = "шесть & пятьдесят семь";
  }
  t.Hfield = t.Mfield = t.Rfield = "сорок сотых";
  return t;
}

void BM_ReportBytes(benchmark::State& st, oberbeck::ReportTexts texts) {
  std::size_t size = 0;
  for (auto _ : st) {
    const std::string bytes = oberbeck::ReportBytes(texts);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  st.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK_CAPTURE(BM_ReportBytes, typical, TypicalTexts())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReportBytes, cyrillic, CyrillicTexts())->Unit(benchmark::kMicrosecond);

// ReportBytes and SaveFileAtomically into a fresh directory under TMPDIR (or /tmp): the time the
// user waits after the menu command. Real time, since the flush to disk is spent waiting.
void BM_ReportSave(benchmark::State& st) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/oberbeck-bench-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    st.SkipWithError("no temporary directory");
    return;
  }
  const std::filesystem::path dir(pattern);
  const std::string path = (dir / oberbeck::kReportFileName).string();
  const oberbeck::ReportTexts texts = TypicalTexts();
  for (auto _ : st) {
    oberbeck::SaveFileAtomically(path, oberbeck::ReportBytes(texts));
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReportSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
