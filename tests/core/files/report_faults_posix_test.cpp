// Saves that fail on real file-system faults: each gives its message, changes no file, leaves no
// temporary file and no open descriptor behind. Every case runs in a child process, as the user
// nobody where mode bits must stop the write (root passes them), or in a private mount namespace
// where it needs a small or read-only file system.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <vector>

#include "../report/report_texts.h"
#include "fault_cases.h"
#include "report/report.h"
#include "save_fixture.h"

namespace oberbeck {
namespace {

using test::FailedCleanly;
using test::FaultCase;

// Hands a file or directory to the user nobody, when the tests run as root.
std::string GiveToNobody(const std::string& path) {
  if (geteuid() != 0) return "";
  if (chown(path.c_str(), test::kNobody, test::kNobody) != 0) {
    return std::string("SKIP: chown: ") + std::strerror(errno);
  }
  return "";
}

std::string SaveAsNobody(const std::string& dir) {
  if (!test::DropPrivileges())
    return std::string("SKIP: cannot become nobody: ") + std::strerror(errno);
  return test::AttemptSave(dir, test::NextPage()).Describe();
}

std::vector<FaultCase> FaultCases() {
  const std::string denied = FailedCleanly(5, "File access denied");
  std::vector<FaultCase> cases = {
      {"ReadOnlyDirectory",
       [](const std::string& dir) {
         test::WriteFile(dir + "/" + kReportFileName, test::PreviousPage());
         for (const std::string& p : {dir, dir + "/" + kReportFileName}) {
           if (std::string skip = GiveToNobody(p); !skip.empty()) return skip;
         }
         chmod(dir.c_str(), 0555);
         return SaveAsNobody(dir);
       },
       denied},
      {"ReadOnlyReport",
       [](const std::string& dir) {
         const std::string report = dir + "/" + kReportFileName;
         test::WriteFile(report, test::PreviousPage());
         for (const std::string& p : {dir, report}) {
           if (std::string skip = GiveToNobody(p); !skip.empty()) return skip;
         }
         chmod(report.c_str(), 0444);
         return SaveAsNobody(dir);
       },
       denied},
      {"ReportOfAnotherUser",  // writable by its owner only, in a directory the saver may write
       [](const std::string& dir) {
         if (geteuid() != 0) return std::string("SKIP: needs root to make another user's file");
         const std::string report = dir + "/" + kReportFileName;
         test::WriteFile(report, test::PreviousPage());
         chmod(report.c_str(), 0644);
         if (std::string skip = GiveToNobody(dir); !skip.empty()) return skip;
         return SaveAsNobody(dir);
       },
       denied},
      {"ReadOnlyReportForTheSuperUser",  // no write bit at all: refused even where root could write
       [](const std::string& dir) {
         const std::string report = dir + "/" + kReportFileName;
         test::WriteFile(report, test::PreviousPage());
         chmod(report.c_str(), 0444);
         return test::AttemptSave(dir, test::NextPage()).Describe();
       },
       denied},
      {"ReportIsADirectory",
       [](const std::string& dir) {
         mkdir((dir + "/" + kReportFileName).c_str(), 0755);
         return test::AttemptSave(dir, test::NextPage()).Describe();
       },
       denied},
      {"TooManyOpenFiles",
       [](const std::string& dir) {
#ifdef OBERBECK_SANITIZE
         // The sanitizers' runtime opens descriptors of its own while it checks an exception.
         return std::string("SKIP: descriptors cannot be used up under the sanitizers");
#endif
         test::WriteFile(dir + "/" + kReportFileName, test::PreviousPage());
         const rlimit limit{64, 64};
         if (setrlimit(RLIMIT_NOFILE, &limit) != 0) return std::string("SKIP: setrlimit");
         std::vector<int> fillers;
         test::SaveHooks hooks;
         hooks.during = [&] {
           for (int fd; (fd = dup(0)) >= 0;) fillers.push_back(fd);
         };
         hooks.after = [&] {
           for (const int fd : fillers) close(fd);
         };
         return test::AttemptSave(dir, test::NextPage(), "", hooks).Describe();
       },
       FailedCleanly(4, "Too many open files")},
      {"FileSizeLimitMidway",  // a write that fails after part of the page went out
       [](const std::string& dir) {
         test::WriteFile(dir + "/" + kReportFileName, test::PreviousPage());
         // The signal as a program finds it at its start: the save must not die of it.
         std::signal(SIGXFSZ, SIG_DFL);
         const rlimit limit{1024, 1024};
         if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("SKIP: setrlimit");
         return test::AttemptSave(dir, test::NextPage()).Describe();
       },
       FailedCleanly(EFBIG, "I/O error " + std::to_string(EFBIG))},
      {"FullDisk",
       [](const std::string& dir) {
         if (auto error = test::MountPrivateTmpfs(dir, 64)) return "SKIP: " + *error;
         test::WriteFile(dir + "/" + kReportFileName, test::PreviousPage());
         const std::string failed = test::AttemptSave(dir, std::string(1 << 20, 'x')).Describe();
         // The failed save gave its space back: a page of normal size fits again.
         const test::SaveOutcome next = test::AttemptSave(dir, test::NextPage());
         const bool saved =
             next.code == 0 && test::ReadFile(dir + "/" + kReportFileName) == test::NextPage();
         return failed + (saved ? "" : ", no room afterwards: " + next.Describe());
       },
       FailedCleanly(112, "I/O error 112")},
      {"ReadOnlyFileSystem",
       [](const std::string& dir) {
         if (auto error = test::MountPrivateTmpfs(dir, 256)) return "SKIP: " + *error;
         test::WriteFile(dir + "/" + kReportFileName, test::PreviousPage());
         mkdir((dir + "/empty").c_str(), 0755);
         if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
           return std::string("SKIP: remount read-only: ") + std::strerror(errno);
         }
         const std::string withReport = test::AttemptSave(dir, test::NextPage()).Describe();
         const std::string withoutReport =
             test::AttemptSave(dir + "/empty", test::NextPage()).Describe();
         return withReport == withoutReport ? withReport : withReport + " / " + withoutReport;
       },
       denied},
  };
  for (FaultCase& c : test::PathFaultCases()) cases.push_back(std::move(c));
  return cases;
}

class SaveFault : public testing::TestWithParam<FaultCase> {};

TEST_P(SaveFault, ReportsAndChangesNothing) {
  test::ScratchDir scratch;
  const std::string outcome = test::RunInChild([&] { return GetParam().run(scratch.path()); });
  if (outcome.rfind("SKIP: ", 0) == 0) GTEST_SKIP() << outcome.substr(6);
  EXPECT_EQ(outcome, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFault, testing::ValuesIn(FaultCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace oberbeck
