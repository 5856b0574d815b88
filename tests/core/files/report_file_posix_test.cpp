// Saving the report on POSIX systems: errno values as the report's error codes, and a replaced
// report's permission bits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "../report/report_texts.h"
#include "files/report_file.h"
#include "report/report.h"
#include "save_fixture.h"

namespace oberbeck {
namespace {

// Checks two POSIX sides of saving. A table feeds errno values to InOutErrorCode and compares the
// report's error codes, with no file involved. The fixture then saves over an existing file in a
// scratch directory and reads back its content and mode.
struct ErrnoCase {
  int posixErrno;
  int code;
};

class InOutErrorCodes : public testing::TestWithParam<ErrnoCase> {};

TEST_P(InOutErrorCodes, MapsErrno) {
  EXPECT_EQ(InOutErrorCode(GetParam().posixErrno), GetParam().code)
      << "errno " << GetParam().posixErrno;
}

// Several errno values may share one code, and the numbers need not match: on Linux EIO is 5, yet
// 29 is expected, since 5 stands for denied access. EFBIG and ELOOP must come back unchanged.
INSTANTIATE_TEST_SUITE_P(Errnos, InOutErrorCodes,
                         testing::Values(ErrnoCase{ENOENT, 2}, ErrnoCase{ENOTDIR, 3},
                                         ErrnoCase{ENAMETOOLONG, 3}, ErrnoCase{EMFILE, 4},
                                         ErrnoCase{ENFILE, 4}, ErrnoCase{EACCES, 5},
                                         ErrnoCase{EPERM, 5}, ErrnoCase{EROFS, 5},
                                         ErrnoCase{EISDIR, 5}, ErrnoCase{ENOSPC, 112},
                                         ErrnoCase{EDQUOT, 112}, ErrnoCase{ETXTBSY, 32},
                                         ErrnoCase{EBUSY, 32}, ErrnoCase{EIO, 29},
                                         ErrnoCase{EFBIG, EFBIG}, ErrnoCase{ELOOP, ELOOP}));

class SaveReportMode : public testing::Test {
 protected:
  test::ScratchDir dir;
  const std::string filled = ReportBytes(test::FilledTexts());
};

TEST_F(SaveReportMode, ReplacesAnyEarlierFileAndKeepsItsMode) {
  test::WriteFile(dir.report(), std::string(100000, 'x'));
  // Under the common umask 022 a new file would get 0644, so 0640 shows that the mode was carried
  // over.
  ASSERT_EQ(chmod(dir.report().c_str(), 0640), 0);
  SaveFileAtomically(dir.report(), filled);
  EXPECT_EQ(test::ReadFile(dir.report()), filled);
  struct stat st {};
  ASSERT_EQ(stat(dir.report().c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace oberbeck
