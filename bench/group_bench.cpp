// An instructor's summary of a group: a hundred saved reports read, processed, compared for copied
// rows and written as the summary's CSV (the command line's --results FOLDER --csv OUT without the
// start of the process and the write).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "files/group_files.h"
#include "report/report.h"
#include "results/group_csv.h"
#include "results/group_summary.h"

namespace {

namespace fs = std::filesystem;

// A student's report: full tables, each reading a stopwatch text around the row's time of fall.
oberbeck::ReportTexts Student(std::mt19937& random) {
  static const char* const kParams[] = {"0,05", "0,1", "0,15", "0,2", "0,25"};
  static const int kTimes[] = {495, 673, 894, 1133, 1380, 988, 648, 518, 444, 395};  // hundredths
  std::normal_distribution<double> error(0.0, 8.0);
  oberbeck::ReportTexts t;
  for (std::size_t i = 0; i < 10; ++i) {
    t.Param[i] = kParams[i % 5];
    for (std::string& cell : t.Cell[i]) {
      const int k = kTimes[i] + static_cast<int>(error(random));
      cell = std::to_string(k / 100) + "," + (k % 100 < 10 ? "0" : "") + std::to_string(k % 100);
    }
  }
  t.Hfield = "0,40";
  t.Mfield = "0,050";
  t.Rfield = "0,17";
  return t;
}

void BM_SummariseGroupFolder(benchmark::State& st) {
  const fs::path dir = fs::temp_directory_path() / "oberbeck-group-bench";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::mt19937 random(19);
  for (int s = 0; s < st.range(0); ++s) {
    std::ofstream(dir / ("student" + std::to_string(100 + s) + ".html"), std::ios::binary)
        << oberbeck::ReportBytes(Student(random));
  }
  std::size_t size = 0;
  for (auto _ : st) {
    const std::vector<oberbeck::results::ReportSummary> group =
        oberbeck::results::SummariseGroup(oberbeck::results::FolderReports(dir.string()));
    const std::string csv = oberbeck::results::GroupCsv(group);
    size = csv.size();
    benchmark::DoNotOptimize(csv.data());
  }
  st.counters["bytes"] = static_cast<double>(size);
  fs::remove_all(dir);
}
BENCHMARK(BM_SummariseGroupFolder)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
