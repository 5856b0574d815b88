// The Russian reasons for system errors: one wording for each fault, the same on POSIX systems and
// on Windows, and never a Latin letter (no English text of the system's).
#include "files/system_error.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
// The platform's code for a fault: its errno value on POSIX systems, GetLastError()'s on Windows.
#define CODE(posix, windows) windows
#else
#include <cerrno>
// The unused argument vanishes in the preprocessor, so the Windows names need not exist here.
#define CODE(posix, windows) posix
#endif

#include <string>
#include <system_error>

namespace oberbeck {
namespace {

// Works on bytes: in UTF-8 every byte of a Cyrillic letter is 0x80 or above, so none can fall into
// the two ASCII ranges.
bool HasLatinLetter(const std::string& text) {
  for (const char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return false;
}

// The name becomes the last part of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
struct ReasonCase {
  const char* name;
  int error;
  const char* reason;
};

class Reason : public testing::TestWithParam<ReasonCase> {};

TEST_P(Reason, IsWordedAlikeOnEveryPlatform) {
  EXPECT_EQ(SystemErrorReason(GetParam().error), GetParam().reason);
}

// Windows has separate codes for a missing file and a missing folder, which must share one
// wording; on POSIX systems those two rows test the same ENOENT. The last row uses the same number
// on both platforms and expects it to show up in the text.
INSTANTIATE_TEST_SUITE_P(
    Faults, Reason,
    testing::Values(
        ReasonCase{"NotFound", CODE(ENOENT, ERROR_FILE_NOT_FOUND), "нет такого файла или папки"},
        ReasonCase{"FolderNotFound", CODE(ENOENT, ERROR_PATH_NOT_FOUND),
                   "нет такого файла или папки"},
        ReasonCase{"PathThroughAFile", CODE(ENOTDIR, ERROR_DIRECTORY), "путь не найден"},
        ReasonCase{"AccessDenied", CODE(EACCES, ERROR_ACCESS_DENIED), "нет доступа"},
        ReasonCase{"ReadOnlyDisk", CODE(EROFS, ERROR_WRITE_PROTECT), "диск только для чтения"},
        ReasonCase{"DiskFull", CODE(ENOSPC, ERROR_DISK_FULL), "на диске нет места"},
        ReasonCase{"FileTooLarge", CODE(EFBIG, ERROR_FILE_TOO_LARGE), "файл слишком велик"},
        ReasonCase{"NameTooLong", CODE(ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE),
                   "слишком длинное имя"},
        ReasonCase{"TooManyLinks", CODE(ELOOP, ERROR_CANT_RESOLVE_FILENAME),
                   "слишком много символических ссылок"},
        ReasonCase{"TooManyOpenFiles", CODE(EMFILE, ERROR_TOO_MANY_OPEN_FILES),
                   "открыто слишком много файлов"},
        ReasonCase{"Busy", CODE(EBUSY, ERROR_SHARING_VIOLATION), "файл занят другой программой"},
        ReasonCase{"PipeClosed", CODE(EPIPE, ERROR_BROKEN_PIPE), "канал закрыт"},
        ReasonCase{"InputOutput", CODE(EIO, ERROR_CRC), "ошибка ввода-вывода"},
        ReasonCase{"Unknown", 100000, "системная ошибка 100000"}),
    [](const testing::TestParamInfo<ReasonCase>& info) { return info.param.name; });

// These plain tests can share the name Reason with the parameterised class because its cases
// register under "Faults/Reason".
TEST(Reason, NoCodeGivesTheSystemsEnglishText) {
  // Zero and codes without a wording of their own are swept too. EXPECT rather than ASSERT lets
  // one run list every offending code.
  for (int error = 0; error < 2000; ++error) {
    const std::string reason = SystemErrorReason(error);
    EXPECT_FALSE(HasLatinLetter(reason)) << error << ": " << reason;
  }
}

// The standard library's errors (std::filesystem's): its system codes and its portable ones.
TEST(Reason, OfTheStandardLibrary) {
  // make_error_code puts an errc into the generic category, which holds errno values even on
  // Windows. There permission_denied is 13, while the system's own code for denied access is 5, so
  // the number means nothing without its category.
  EXPECT_EQ(SystemErrorReason(std::make_error_code(std::errc::permission_denied)), "нет доступа");
  EXPECT_EQ(SystemErrorReason(std::make_error_code(std::errc::no_such_file_or_directory)),
            "нет такого файла или папки");
  EXPECT_EQ(SystemErrorReason(std::make_error_code(std::errc::too_many_files_open)),
            "открыто слишком много файлов");
  // The system category holds the platform's own codes, so CODE picks the number here.
  EXPECT_EQ(SystemErrorReason(
                std::error_code(CODE(ENOENT, ERROR_FILE_NOT_FOUND), std::system_category())),
            "нет такого файла или папки");
}

}  // namespace
}  // namespace oberbeck
