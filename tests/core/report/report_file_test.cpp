// Saving the report: error codes and messages, a save that succeeds, and one that replaces.
#include "report/report_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "numbers/errors.h"
#include "report/report.h"
#include "report_texts.h"
#include "save_fixture.h"

namespace oberbeck {
namespace {

// Checks how a failed save is reported and what a successful one leaves on disk. An errno becomes
// a numeric code, the code becomes a message, and both travel in the exception that
// SaveFileAtomically throws. The fixture tests save into a scratch directory and then look at the
// bytes, the directory's entries and the file mode.
struct MessageCase {
  int code;
  const char* message;
};

class InOutErrorMessages : public testing::TestWithParam<MessageCase> {};

TEST_P(InOutErrorMessages, NamesTheCode) {
  EXPECT_EQ(InOutErrorMessage(GetParam().code), GetParam().message);
}

// Codes 2 to 5 have words of their own; the others listed, 0 among them, fall back to "I/O error"
// and the number.
INSTANTIATE_TEST_SUITE_P(
    Codes, InOutErrorMessages,
    testing::Values(MessageCase{2, "File not found"}, MessageCase{3, "Invalid filename"},
                    MessageCase{4, "Too many open files"}, MessageCase{5, "File access denied"},
                    MessageCase{32, "I/O error 32"}, MessageCase{112, "I/O error 112"},
                    MessageCase{27, "I/O error 27"}, MessageCase{0, "I/O error 0"}));

struct ErrnoCase {
  int posixErrno;
  int code;
};

class InOutErrorCodes : public testing::TestWithParam<ErrnoCase> {};

TEST_P(InOutErrorCodes, MapsErrno) {
  EXPECT_EQ(InOutErrorCode(GetParam().posixErrno), GetParam().code)
      << "errno " << GetParam().posixErrno;
}

// Several errno values share a code: a full disk and an exhausted quota both give 112. EFBIG and
// ELOOP come through unchanged, so their rows expect the macro itself, whose number depends on the
// platform.
INSTANTIATE_TEST_SUITE_P(Errnos, InOutErrorCodes,
                         testing::Values(ErrnoCase{ENOENT, 2}, ErrnoCase{ENOTDIR, 3},
                                         ErrnoCase{ENAMETOOLONG, 3}, ErrnoCase{EMFILE, 4},
                                         ErrnoCase{ENFILE, 4}, ErrnoCase{EACCES, 5},
                                         ErrnoCase{EPERM, 5}, ErrnoCase{EROFS, 5},
                                         ErrnoCase{EISDIR, 5}, ErrnoCase{ENOSPC, 112},
                                         ErrnoCase{EDQUOT, 112}, ErrnoCase{ETXTBSY, 32},
                                         ErrnoCase{EBUSY, 32}, ErrnoCase{EIO, 29},
                                         ErrnoCase{EFBIG, EFBIG}, ErrnoCase{ELOOP, ELOOP}));

// gtest builds a new fixture for each test, so no test sees a report that another one saved.
class SaveReport : public testing::Test {
 protected:
  test::ScratchDir dir;
  const std::string filled = ReportBytes(test::FilledTexts());
  const std::string empty = ReportBytes(test::EmptyTexts());
};

TEST_F(SaveReport, CreatesTheReportWithTheUsualMode) {
  // umask can only be read by setting it, so it is set to 022 and put back at once. It belongs to
  // the whole process.
  const mode_t mask = umask(022);
  umask(mask);
  const test::SaveOutcome outcome = test::AttemptSave(dir.path(), filled);
  EXPECT_EQ(outcome.code, 0) << outcome.message;
  EXPECT_TRUE(outcome.descriptorsClosed);
  EXPECT_EQ(test::ReadFile(dir.report()), filled);
  // The report must be the only entry: a temporary file left behind would show up here.
  EXPECT_EQ(test::DirEntries(dir.path()), std::set<std::string>{kReportFileName});
  struct stat st {};
  ASSERT_EQ(stat(dir.report().c_str(), &st), 0);
  // With a mask of 022 this is 0644.
  EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
}

TEST_F(SaveReport, SecondSaveReplacesTheFirstCompletely) {
  // The second text has to be the shorter one, or a tail left over from the first save could not
  // show.
  ASSERT_GT(filled.size(), empty.size());
  SaveFileAtomically(dir.report(), filled);
  SaveFileAtomically(dir.report(), empty);
  EXPECT_EQ(test::ReadFile(dir.report()), empty);
  EXPECT_EQ(test::DirEntries(dir.path()), std::set<std::string>{kReportFileName});
}

TEST_F(SaveReport, ReplacesAnyEarlierFileAndKeepsItsMode) {
  test::WriteFile(dir.report(), std::string(100000, 'x'));
  // 0640 differs from the 0644 that a newly created file gets under the common mask 022, so a mode
  // that was not carried over is noticed.
  ASSERT_EQ(chmod(dir.report().c_str(), 0640), 0);
  SaveFileAtomically(dir.report(), filled);
  EXPECT_EQ(test::ReadFile(dir.report()), filled);
  struct stat st {};
  ASSERT_EQ(stat(dir.report().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(SaveReport, RelativeNameLandsInTheWorkingDirectory) {
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  SaveFileAtomically(kReportFileName, filled);
  // The working directory is shared by the whole process, so the test goes back before it checks
  // the result.
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_EQ(test::ReadFile(dir.report()), filled);
  EXPECT_EQ(test::DirEntries(dir.path()), std::set<std::string>{kReportFileName});
}

TEST_F(SaveReport, FailureCarriesCodeAndMessage) {
  try {
    // The expected code is 3, not the 2 that the table above gives for ENOENT.
    SaveFileAtomically(dir.path() + "/missing/" + kReportFileName, filled);
    FAIL() << "saved into a missing directory";
  } catch (const Exception& e) {  // what the default handler catches
    // The handler catches the base type by reference, so the cast can still find the derived type
    // that carries the code.
    const auto* inOut = dynamic_cast<const EInOutError*>(&e);
    ASSERT_NE(inOut, nullptr);
    EXPECT_EQ(inOut->errorCode(), 3);
    EXPECT_STREQ(e.what(), "Invalid filename");
  }
}

}  // namespace
}  // namespace oberbeck
