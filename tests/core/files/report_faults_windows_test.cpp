// Saves that fail on Windows file-system faults, as far as wine can produce them: each gives its
// message, changes no file, leaves no temporary file and no open handle behind. Also the Windows
// error codes as the report's, and names in Cyrillic through the W (UTF-16) functions.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

#include "../report/report_texts.h"
#include "fault_cases.h"
#include "files/report_file.h"
#include "report/report.h"
#include "report/report_reader.h"
#include "save_fixture.h"

namespace oberbeck {
namespace {

using test::FailedCleanly;
using test::FaultCase;

std::wstring Wide(const std::string& utf8) {
  return test::FsPath(utf8).wstring();
}

// Another program's handle on the report, with the sharing it allows, for the case's duration.
class HeldOpen {
 public:
  HeldOpen(const std::string& path, DWORD share)
      : handle_(CreateFileW(Wide(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldOpen() {
    if (ok()) CloseHandle(handle_);
  }
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;
  bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

std::string SaveWhileHeld(const std::string& dir, DWORD share) {
  const std::string report = dir + "/" + kReportFileName;
  test::WriteFile(report, test::PreviousPage());
  const HeldOpen holder(report, share);
  if (!holder.ok()) return "SKIP: the report could not be held open";
  return test::AttemptSave(dir, test::NextPage()).Describe();
}

std::vector<FaultCase> FaultCases() {
  const std::string denied = FailedCleanly(5, "File access denied");
  const std::string held = FailedCleanly(32, "I/O error 32");
  std::vector<FaultCase> cases = {
      {"ReadOnlyReport",
       [](const std::string& dir) {
         const std::string report = dir + "/" + kReportFileName;
         test::WriteFile(report, test::PreviousPage());
         SetFileAttributesW(Wide(report).c_str(), FILE_ATTRIBUTE_READONLY);
         return test::AttemptSave(dir, test::NextPage()).Describe();
       },
       denied},
      {"ReportIsAFolder",
       [](const std::string& dir) {
         CreateDirectoryW(Wide(dir + "/" + kReportFileName).c_str(), nullptr);
         return test::AttemptSave(dir, test::NextPage()).Describe();
       },
       denied},
      {"HeldOpenForReadingOnly",  // as an editor holds a file it shows: no writing beside it
       [](const std::string& dir) { return SaveWhileHeld(dir, FILE_SHARE_READ); }, held},
      {"HeldOpenWithoutRemoval",  // writing shared, but not its removal, which the move needs
       [](const std::string& dir) {
         return SaveWhileHeld(dir, FILE_SHARE_READ | FILE_SHARE_WRITE);
       },
       held},
      {"HeldOpenSharingEverything",  // a file in use cannot give up its name to the new page
       [](const std::string& dir) {
         return SaveWhileHeld(dir, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
       },
       held},
  };
  for (FaultCase& c : test::PathFaultCases()) cases.push_back(std::move(c));
  return cases;
}

class SaveFault : public testing::TestWithParam<FaultCase> {};

TEST_P(SaveFault, ReportsAndChangesNothing) {
  test::ScratchDir scratch;
  const std::string outcome = GetParam().run(scratch.path());
  if (outcome.rfind("SKIP: ", 0) == 0) GTEST_SKIP() << outcome.substr(6);
  EXPECT_EQ(outcome, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFault, testing::ValuesIn(FaultCases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct CodeCase {
  DWORD error;
  int code;
};

class InOutErrorCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(InOutErrorCodes, MapsTheWindowsError) {
  EXPECT_EQ(InOutErrorCode(static_cast<int>(GetParam().error)), GetParam().code)
      << "error " << GetParam().error;
}

INSTANTIATE_TEST_SUITE_P(
    Errors, InOutErrorCodes,
    testing::Values(CodeCase{ERROR_FILE_NOT_FOUND, 2}, CodeCase{ERROR_PATH_NOT_FOUND, 3},
                    CodeCase{ERROR_INVALID_NAME, 3}, CodeCase{ERROR_FILENAME_EXCED_RANGE, 3},
                    CodeCase{ERROR_BAD_PATHNAME, 3}, CodeCase{ERROR_DIRECTORY, 3},
                    CodeCase{ERROR_TOO_MANY_OPEN_FILES, 4}, CodeCase{ERROR_ACCESS_DENIED, 5},
                    CodeCase{ERROR_WRITE_PROTECT, 5}, CodeCase{ERROR_SHARING_VIOLATION, 32},
                    CodeCase{ERROR_LOCK_VIOLATION, 32}, CodeCase{ERROR_DISK_FULL, 112},
                    CodeCase{ERROR_HANDLE_DISK_FULL, 112}, CodeCase{ERROR_NOT_READY, 21}));

// A Cyrillic name reaches the file system as it is, not through the ANSI code page, both ways.
TEST(WindowsNames, CyrillicNamesSaveAndReadBack) {
  test::ScratchDir scratch;
  const std::string dir = scratch.path() + "/Я папка";
  ASSERT_TRUE(CreateDirectoryW(Wide(dir).c_str(), nullptr));
  SaveFileAtomically(dir + "/" + kReportFileName, test::PreviousPage());
  EXPECT_EQ(test::DirEntries(dir), std::set<std::string>{kReportFileName});
  EXPECT_EQ(test::DirEntries(scratch.path()), std::set<std::string>{"Я папка"});
  const ReportTexts texts = ReadReportFile(dir + "/" + kReportFileName);
  EXPECT_EQ(ReportBytes(texts), test::PreviousPage());
}

TEST(WindowsNames, AReportHeldOpenIsStillRead) {
  test::ScratchDir scratch;
  test::WriteFile(scratch.report(), test::PreviousPage());
  const HeldOpen holder(scratch.report(), FILE_SHARE_READ);
  ASSERT_TRUE(holder.ok());
  EXPECT_EQ(ReportBytes(ReadReportFile(scratch.report())), test::PreviousPage());
}

TEST(WindowsNames, AReportThatCannotBeSharedIsRefusedWithItsReason) {
  test::ScratchDir scratch;
  test::WriteFile(scratch.report(), test::PreviousPage());
  const HANDLE exclusive = CreateFileW(Wide(scratch.report()).c_str(), GENERIC_READ, 0, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  std::string message;
  try {
    ReadReportFile(scratch.report());
  } catch (const EReportFormat& e) {
    message = e.what();
  }
  CloseHandle(exclusive);
  EXPECT_EQ(message,
            "Не удалось открыть файл «" + scratch.report() + "»: файл занят другой программой.");
}

}  // namespace
}  // namespace oberbeck
