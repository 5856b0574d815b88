// The processing of the readings and the reading of a saved report: what the processing window
// spends when the grid changes (ProcessResults, and ResultsCsv for a save) and what opening a
// report costs (ParseReportBytes, ReadReportFile).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "report/report.h"
#include "report/report_reader.h"
#include "results/results.h"

namespace {

// A full grid: ten rows of five readings each, around the times the bench gives (r = 0,05 .. 0,25
// with m = 0,1; m = 0,05 .. 0,25 with r = 0,15; h = 0,40).
oberbeck::ReportTexts FullGrid() {
  oberbeck::ReportTexts t;
  t.Param = {"0,05", "0,1", "0,15", "0,2", "0,25", "0,05", "0,1", "0,15", "0,2", "0,25"};
  t.Cell = {{{"3,25", "3,26", "3,24", "3,25", "3,27"},
             {"4,42", "4,43", "4,41", "4,42", "4,44"},
             {"5,86", "5,87", "5,85", "5,86", "5,88"},
             {"7,43", "7,44", "7,42", "7,43", "7,45"},
             {"9,06", "9,07", "9,05", "9,06", "9,08"},
             {"8,94", "8,95", "8,93", "8,94", "8,96"},
             {"5,86", "5,87", "5,85", "5,86", "5,88"},
             {"4,68", "4,69", "4,67", "4,68", "4,70"},
             {"4,01", "4,02", "4,00", "4,01", "4,03"},
             {"3,57", "3,58", "3,56", "3,57", "3,59"}}};
  t.Hfield = "0,40";
  t.Mfield = "0,1";
  t.Rfield = "0,15";
  return t;
}

void BM_ProcessResultsFullGrid(benchmark::State& st) {
  const oberbeck::ReportTexts texts = FullGrid();
  for (auto _ : st) {
    oberbeck::results::Results r = oberbeck::results::ProcessResults(texts);
    benchmark::DoNotOptimize(r.rows.data());
  }
}
BENCHMARK(BM_ProcessResultsFullGrid)->Unit(benchmark::kMicrosecond);

// The same grid with a non-numeric text in every cell that has no reading: each costs a refused
// conversion (an exception) when it holds a digit.
void BM_ProcessResultsTextCells(benchmark::State& st) {
  oberbeck::ReportTexts texts = FullGrid();
  for (auto& row : texts.Cell) row[4] = "6.5";
  for (auto _ : st) {
    oberbeck::results::Results r = oberbeck::results::ProcessResults(texts);
    benchmark::DoNotOptimize(r.rows.data());
  }
}
BENCHMARK(BM_ProcessResultsTextCells)->Unit(benchmark::kMicrosecond);

void BM_ResultsCsv(benchmark::State& st) {
  const oberbeck::results::Results results = oberbeck::results::ProcessResults(FullGrid());
  std::size_t size = 0;
  for (auto _ : st) {
    const std::string csv = oberbeck::results::ResultsCsv(results);
    size = csv.size();
    benchmark::DoNotOptimize(csv.data());
  }
  st.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ResultsCsv)->Unit(benchmark::kMicrosecond);

void BM_ParseReportBytes(benchmark::State& st) {
  const std::string bytes = oberbeck::ReportBytes(FullGrid());
  for (auto _ : st) {
    oberbeck::ReportTexts t = oberbeck::ParseReportBytes(bytes, "bench.html");
    benchmark::DoNotOptimize(t.Param.data());
  }
  st.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ParseReportBytes)->Unit(benchmark::kMicrosecond);

// A page that is refused at its last line: the most a refusal costs.
void BM_ParseReportBytesRefused(benchmark::State& st) {
  std::string bytes = oberbeck::ReportBytes(FullGrid());
  bytes[bytes.size() - 4] = 'X';
  for (auto _ : st) {
    try {
      oberbeck::ParseReportBytes(bytes, "bench.html");
    } catch (const oberbeck::EReportFormat& e) {
      benchmark::DoNotOptimize(e.what());
    }
  }
}
BENCHMARK(BM_ParseReportBytesRefused)->Unit(benchmark::kMicrosecond);

// Opening a saved report: the file read and parsed, then processed (the command line's
// --results FILE --csv OUT without the write).
void BM_ReadReportFileAndProcess(benchmark::State& st) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/oberbeck-bench-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    st.SkipWithError("no temporary directory");
    return;
  }
  const std::filesystem::path dir(pattern);
  const std::string path = (dir / oberbeck::kReportFileName).string();
  {
    std::ofstream out(path, std::ios::binary);
    out << oberbeck::ReportBytes(FullGrid());
  }
  for (auto _ : st) {
    const oberbeck::results::Results r =
        oberbeck::results::ProcessResults(oberbeck::ReadReportFile(path));
    const std::string csv = oberbeck::results::ResultsCsv(r);
    benchmark::DoNotOptimize(csv.data());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReadReportFileAndProcess)->Unit(benchmark::kMicrosecond);

}  // namespace
