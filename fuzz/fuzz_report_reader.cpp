// The report reader, two ways from every input:
//  1. the input as a file's bytes: ParseReportBytes either refuses it with EReportFormat (whose
//     message names the file) or gives texts whose page, ReportBytes, is exactly the input: the
//     reader accepts nothing but pages the program writes, and reads them completely;
//  2. the input as 63 texts (as fuzz_report reads them): the page ReportBytes writes for them reads
//     back, and its texts write the same page again; texts that are well-formed UTF-8 without NUL
//     come back as they were typed (the others come back with U+FFFD where the page has it).
// Then the results of the texts read are processed and written as CSV: the processing never
// throws, and no value is NaN or infinite.

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "report/report.h"
#include "report/report_reader.h"
#include "report/utf8.h"
#include "results/results.h"

namespace {

using oberbeck::kReportTextCount;
using oberbeck::ReportTextAt;
using oberbeck::ReportTexts;

const std::string kFileName = "fuzz «файл».html";

// Whether `s` is well-formed UTF-8 without NUL (U+FFFD itself allowed).
bool PlainUtf8(std::string_view s) {
  std::size_t pos = 0;
  while (pos < s.size()) {
    const std::size_t at = pos;
    const char32_t cp = oberbeck::DecodeUtf8(s, pos);
    if (cp == 0) return false;
    if (cp == oberbeck::kReplacementCharacter && s.substr(at, 3) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

bool Finite(const std::optional<double>& v) {
  return !v || std::isfinite(*v);
}

void CheckMeasured(const oberbeck::results::Measured& m) {
  FUZZ_CHECK(std::isfinite(m.value) && Finite(m.error), "a fitted value is finite");
}

// The processing of any texts: no exception, nothing infinite or NaN, a CSV with its BOM.
void Process(const ReportTexts& texts) {
  const oberbeck::results::Results results = oberbeck::results::ProcessResults(texts);
  for (const auto& row : results.rows) {
    FUZZ_CHECK(row.n >= 1 && row.n <= 5, "a row has 1 to 5 readings");
    FUZZ_CHECK(std::isfinite(row.tMean) && std::isfinite(row.dt) && Finite(row.S) &&
                   Finite(row.r) && Finite(row.m) && Finite(row.h) && Finite(row.a) &&
                   Finite(row.eps) && Finite(row.M) && Finite(row.I),
               "a row's values are finite");
  }
  for (const auto* fit : {&results.dynamicsFit, &results.steinerFit}) {
    if (*fit) {
      CheckMeasured((*fit)->slope);
      CheckMeasured((*fit)->intercept);
    }
  }
  for (const auto* c : {&results.inertia, &results.friction, &results.fourM0, &results.inertia0}) {
    if (*c) {
      CheckMeasured((*c)->fitted);
      FUZZ_CHECK(std::isfinite((*c)->bench.value_or(0.0)) &&
                     std::isfinite((*c)->deviationPercent.value_or(0.0)),
                 "a comparison is finite");
    }
  }
  const std::string csv = oberbeck::results::ResultsCsv(results);
  FUZZ_CHECK(csv.rfind("\xEF\xBB\xBF", 0) == 0, "the CSV starts with its byte-order mark");
  FUZZ_CHECK(PlainUtf8(csv.substr(3)), "the CSV is well-formed UTF-8 without NUL");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // 1. The input as a page.
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    const ReportTexts texts = oberbeck::ParseReportBytes(bytes, kFileName);
    FUZZ_CHECK(oberbeck::ReportBytes(texts) == bytes, "an accepted page is the texts' own page");
    Process(texts);
  } catch (const oberbeck::EReportFormat& e) {
    FUZZ_CHECK(std::string_view(e.what()).find("«" + kFileName + "»") != std::string_view::npos,
               "the message names the file");
  }

  // 2. The input as texts.
  FuzzedDataProvider input(data, size);
  ReportTexts typed;
  for (int k = 0; k < kReportTextCount; ++k)
    ReportTextAt(typed, k) = input.ConsumeRandomLengthString(200);
  const std::string page = oberbeck::ReportBytes(typed);
  ReportTexts read;
  try {
    read = oberbeck::ParseReportBytes(page, kFileName);
  } catch (const oberbeck::EReportFormat& e) {
    std::fprintf(stderr, "%s\n", e.what());
    FUZZ_CHECK(false, "the page the program writes reads back");
  }
  FUZZ_CHECK(oberbeck::ReportBytes(read) == page, "the texts read write the same page");
  for (int k = 0; k < kReportTextCount; ++k) {
    const std::string& text = ReportTextAt(typed, k);
    if (PlainUtf8(text)) FUZZ_CHECK(ReportTextAt(read, k) == text, "a text reads back as typed");
  }
  Process(typed);
  return 0;
}
