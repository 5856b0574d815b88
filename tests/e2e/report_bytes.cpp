// The page the program saves for the texts of a saved report: report_bytes FILE writes, on standard
// output, the bytes of the report that holds FILE's texts, as this platform's program would write
// them. The Windows program's test compares the report it saved under wine with these bytes.

#include <cstdio>
#include <exception>
#include <string>

#include "report/report.h"
#include "report/report_reader.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: report_bytes FILE\n", stderr);
    return 2;
  }
  try {
    const std::string bytes = oberbeck::ReportBytes(oberbeck::ReadReportFile(argv[1]));
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
                   std::fflush(stdout) == 0
               ? 0
               : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "report_bytes: %s\n", error.what());
    return 2;
  }
}
