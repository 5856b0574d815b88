#pragma once
// Saving the report all or nothing: the bytes go to a temporary file in the same directory, are
// flushed to disk and only then renamed over the report (report_file_posix.cpp and
// report_file_windows.cpp, the platform's half). On any failure the temporary file is
// removed, the previous report stays as it was and EInOutError is thrown with the message of the
// system error code: 2 "File not found", 3 "Invalid filename", 4 "Too many open files",
// 5 "File access denied", otherwise "I/O error <code>" (32 a file busy elsewhere, 112 a full disk).

#include <cstdio>
#include <string>
#include <string_view>

#include "numbers/errors.h"

namespace oberbeck {

// The error codes (Windows system error codes) that the save gives a meaning of its own.
namespace io_error {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kWriteFault = 29;
inline constexpr int kSharingViolation = 32;
inline constexpr int kDiskFull = 112;
}  // namespace io_error

// The message for a Windows-style error code.
std::string InOutErrorMessage(int code);

// A failed save: the report's error code with its message, and the system's own error code that
// caused it (errno; GetLastError() on Windows), for a reason in Russian (SystemErrorReason).
class ESaveFailed : public EInOutError {
 public:
  ESaveFailed(int code, int systemError)
      : EInOutError(code, InOutErrorMessage(code)), systemError_(systemError) {}
  int systemError() const { return systemError_; }

 private:
  int systemError_;
};

// The report's error code for the system's error, as the platform's half of the save defines it.
// POSIX, an errno value: ENOENT -> 2, ENOTDIR/ENAMETOOLONG -> 3, EMFILE/ENFILE -> 4,
// EACCES/EPERM/EROFS/EISDIR -> 5, ENOSPC/EDQUOT -> 112, ETXTBSY/EBUSY -> 32, EIO -> 29 (write
// fault); any other errno is passed on as it is. EIO is mapped because its number, 5, would
// otherwise read as "File access denied".
// Windows, a GetLastError() value, already such a code: a malformed or too long name or a path
// through a file (ERROR_INVALID_NAME, ERROR_FILENAME_EXCED_RANGE, ERROR_BAD_PATHNAME,
// ERROR_DIRECTORY) -> 3, ERROR_WRITE_PROTECT -> 5, ERROR_LOCK_VIOLATION -> 32,
// ERROR_HANDLE_DISK_FULL -> 112; any other is passed on as it is.
int InOutErrorCode(int systemError);

// Writes `bytes` to the file at `path` (UTF-8) all or nothing. Throws ESaveFailed.
//  - An existing report is replaced only when it may be written: a file without any write bit is
//    refused even for a privileged user (as a read-only attribute would be), and otherwise the
//    effective user's write permission decides. A refusal is code 5 and changes nothing.
//    On Windows: a report with the read-only attribute is refused (5), and one that another
//    program holds open is code 32, whatever that program shares.
//  - The report's directory must be writable; the creation of the temporary file tests that
//    (EACCES, EROFS -> 5). A missing directory is code 3, "path not found", since the report itself
//    is always created anew; 2 ("File not found") arises only when a file vanishes midway.
//  - A replaced report keeps its permission bits; a new one gets 0666 less the umask. (On Windows
//    the new file takes the folder's inherited permissions.)
//  - No descriptor stays open and no temporary file stays behind after a failure.
//  - A limit on the size of files (RLIMIT_FSIZE) fails the write as a full disk would, with EFBIG,
//    instead of ending the program: the save ignores the signal SIGXFSZ from its first call on.
void SaveFileAtomically(const std::string& path, std::string_view bytes);

// Makes a write past the limit on the size of files fail with EFBIG, as a full disk would, instead
// of ending the program with SIGXFSZ; a handler that someone else set is left as it is. Every write
// of the program's files and of its standard output calls it first. Nothing to do on Windows.
void IgnoreFileSizeSignal();

// Makes `stream` carry bytes as they are. On Windows the C run-time's text mode would write each
// "\n" as "\r\n", so a CSV on standard output would get "\r\r\n" line ends; nothing to do on POSIX.
void WriteBytesAsTheyAre(std::FILE* stream);

}  // namespace oberbeck
