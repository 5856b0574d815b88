// Saving the report: messages of the error codes, a save that succeeds, and one that replaces.
#include "files/report_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "../report/report_texts.h"
#include "numbers/errors.h"
#include "report/report.h"
#include "save_fixture.h"

namespace oberbeck {
namespace {

// Checks the text given for each error code, then saves into a scratch directory and inspects the
// result. The save tests compare the file's bytes and, where a save succeeds, list the directory,
// so a leftover temporary file fails them too. The last test follows a failure through the
// exception's base class to its code and text.
struct MessageCase {
  int code;
  const char* message;
};

class InOutErrorMessages : public testing::TestWithParam<MessageCase> {};

TEST_P(InOutErrorMessages, NamesTheCode) {
  EXPECT_EQ(InOutErrorMessage(GetParam().code), GetParam().message);
}

// Codes 2 to 5 have their own words; the others listed, 0 included, get the number in a general
// text.
INSTANTIATE_TEST_SUITE_P(
    Codes, InOutErrorMessages,
    testing::Values(MessageCase{2, "File not found"}, MessageCase{3, "Invalid filename"},
                    MessageCase{4, "Too many open files"}, MessageCase{5, "File access denied"},
                    MessageCase{32, "I/O error 32"}, MessageCase{112, "I/O error 112"},
                    MessageCase{27, "I/O error 27"}, MessageCase{0, "I/O error 0"}));

// GoogleTest builds the fixture anew for each test, so every test starts with its own scratch
// directory.
class SaveReport : public testing::Test {
 protected:
  test::ScratchDir dir;
  const std::string filled = ReportBytes(test::FilledTexts());
  const std::string empty = ReportBytes(test::EmptyTexts());
};

TEST_F(SaveReport, CreatesTheReportWithTheUsualMode) {
#if !defined(_WIN32)
  // umask can be read only by setting it, so the second call puts the old value back at once.
  const mode_t mask = umask(022);
  umask(mask);
#endif
  const test::SaveOutcome outcome = test::AttemptSave(dir.path(), filled);
  EXPECT_EQ(outcome.code, 0) << outcome.message;
  EXPECT_TRUE(outcome.descriptorsClosed);
  EXPECT_EQ(test::ReadFile(dir.report()), filled);
  EXPECT_EQ(test::DirEntries(dir.path()), std::set<std::string>{kReportFileName});
#if !defined(_WIN32)
  struct stat st {};
  ASSERT_EQ(stat(dir.report().c_str(), &st), 0);
  // A new file gets 0666 less the umask: with 022 that is 0644.
  EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
#endif
}

TEST_F(SaveReport, SecondSaveReplacesTheFirstCompletely) {
  // The first page must be the longer one, or a tail left over from it could not show up in the
  // comparison.
  ASSERT_GT(filled.size(), empty.size());
  SaveFileAtomically(dir.report(), filled);
  SaveFileAtomically(dir.report(), empty);
  EXPECT_EQ(test::ReadFile(dir.report()), empty);
  EXPECT_EQ(test::DirEntries(dir.path()), std::set<std::string>{kReportFileName});
}

TEST_F(SaveReport, RelativeNameLandsInTheWorkingDirectory) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(test::FsPath(dir.path()));
  SaveFileAtomically(kReportFileName, filled);
  // The working directory belongs to the whole process, so it is put back before later tests run.
  std::filesystem::current_path(previous);
  EXPECT_EQ(test::ReadFile(dir.report()), filled);
  EXPECT_EQ(test::DirEntries(dir.path()), std::set<std::string>{kReportFileName});
}

TEST_F(SaveReport, FailureCarriesCodeAndMessage) {
  try {
    SaveFileAtomically(dir.path() + "/missing/" + kReportFileName, filled);
    FAIL() << "saved into a missing directory";
  } catch (const Exception& e) {  // what the default handler catches
    const auto* inOut = dynamic_cast<const EInOutError*>(&e);
    ASSERT_NE(inOut, nullptr);
    // A missing directory must give 3, not the 2 of a missing file.
    EXPECT_EQ(inOut->errorCode(), 3);
    EXPECT_STREQ(e.what(), "Invalid filename");
  }
}

}  // namespace
}  // namespace oberbeck
