// A CSV written to standard output ("--csv -") carries the same bytes as the file would: its
// "\r\n" line ends stay "\r\n" even where the stream was opened in text mode, as standard output is
// on Windows (whose C run-time would write "\r\r\n").
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "report/report_reader.h"
#include "results/group_csv.h"
#include "results/group_summary.h"
#include "results/results.h"

namespace oberbeck {
namespace {

const std::string kGolden = OBERBECK_TEST_DATA_DIR "/../report/golden/filled.html";

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file name of its own in the temporary folder: the tests of several builds run at once.
std::filesystem::path ScratchFile(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("oberbeck-" + std::to_string(std::random_device{}()) + "-" + name);
}

// Runs the command line with standard output and error as text-mode files; returns the exit code
// and what standard output received.
std::pair<int, std::string> RunToTextStream(std::vector<const char*> arguments) {
  const std::filesystem::path out = ScratchFile("out.txt");
  const std::filesystem::path err = ScratchFile("err.txt");
  std::FILE* outFile = std::fopen(out.string().c_str(), "w");
  std::FILE* errFile = std::fopen(err.string().c_str(), "w");
  EXPECT_NE(outFile, nullptr);
  EXPECT_NE(errFile, nullptr);
  if (outFile == nullptr || errFile == nullptr) return {-1, ""};
  arguments.insert(arguments.begin(), "oberbeck");
  const int code = RunWithoutWindow(
      ParseCommandLine(static_cast<int>(arguments.size()), arguments.data()), outFile, errFile);
  std::fclose(outFile);
  std::fclose(errFile);
  std::pair<int, std::string> result{code, ReadBytes(out)};
  EXPECT_EQ(ReadBytes(err), "");
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return result;
}

TEST(RunWithoutWindow, CsvOnStandardOutputKeepsItsBytes) {
  const std::string csv = results::ResultsCsv(results::ProcessResults(ReadReportFile(kGolden)));
  ASSERT_NE(csv.find("\r\n"), std::string::npos);
  const auto [code, bytes] = RunToTextStream({"--results", kGolden.c_str(), "--csv", "-"});
  EXPECT_EQ(code, 0);
  EXPECT_EQ(bytes, csv);
}

TEST(RunWithoutWindow, GroupCsvOnStandardOutputKeepsItsBytes) {
  const std::string copy = ScratchFile("copy.html").string();
  std::filesystem::copy_file(kGolden, copy, std::filesystem::copy_options::overwrite_existing);
  const std::string csv = results::GroupCsv(results::SummariseGroup({kGolden, copy}));
  const auto [code, bytes] =
      RunToTextStream({"--results", kGolden.c_str(), copy.c_str(), "--csv", "-"});
  std::filesystem::remove(copy);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(bytes, csv);
  EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
}

}  // namespace
}  // namespace oberbeck
