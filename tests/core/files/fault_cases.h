#pragma once
// The save's fault cases, for the POSIX and the Windows tables of faults: each case sets itself up
// in a scratch directory, saves, and describes the outcome (SaveOutcome::Describe).

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../report/report_texts.h"
#include "report/report.h"
#include "save_fixture.h"

namespace oberbeck::test {

struct FaultCase {
  const char* name;
  std::function<std::string(const std::string& scratch)> run;
  std::string expected;
};

inline void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << c.name;
}

// The report that is already there, and the one a failed save must not put in its place.
inline const std::string& PreviousPage() {
  static const std::string bytes = ReportBytes(FilledTexts());
  return bytes;
}
inline const std::string& NextPage() {
  static const std::string bytes = ReportBytes(EmptyTexts());
  return bytes;
}

// The faults of the path, alike on every platform: code 3 "Invalid filename".
inline std::vector<FaultCase> PathFaultCases() {
  const std::string pathNotFound = FailedCleanly(3, "Invalid filename");
  return {
      {"MissingDirectory",
       [](const std::string& dir) {
         const std::string outcome = AttemptSave(dir + "/missing", NextPage()).Describe();
         return outcome + (DirEntries(dir).empty() ? "" : ", directory created");
       },
       pathNotFound},
      {"PathThroughAFile",
       [](const std::string& dir) {
         WriteFile(dir + "/file", "not a directory");
         return AttemptSave(dir + "/file", NextPage()).Describe();
       },
       pathNotFound},
      {"NameTooLong",
       [](const std::string& dir) {
         return AttemptSave(dir, NextPage(), std::string(300, 'x') + ".html").Describe();
       },
       pathNotFound},
  };
}

}  // namespace oberbeck::test
