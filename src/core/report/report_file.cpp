/*
 * Translates errno values into Windows error codes and such codes into message text. The result of
 * InOutErrorCode can go straight to InOutErrorMessage, so several errno values share one message:
 * EACCES and EROFS both read as access denied.
 */
#include "report/report_file.h"

#include <cerrno>

namespace oberbeck {

namespace {

// Windows system error codes the messages are keyed by.
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kWriteFault = 29;
constexpr int kSharingViolation = 32;
constexpr int kDiskFull = 112;

}  // namespace

std::string InOutErrorMessage(int code) {
  switch (code) {
    case kFileNotFound:
      return "File not found";
    case kPathNotFound:
      return "Invalid filename";
    case kTooManyOpenFiles:
      return "Too many open files";
    case kAccessDenied:
      return "File access denied";
    // Codes without a text of their own show their number: ENOSPC becomes 112 and reads "I/O error
    // 112".
    default:
      return "I/O error " + std::to_string(code);
  }
}

int InOutErrorCode(int posixErrno) {
  switch (posixErrno) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kAccessDenied;
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    case ETXTBSY:
    case EBUSY:
      return kSharingViolation;
    case EIO:
      return kWriteFault;
    // An errno with no counterpart above keeps its own number.
    default:
      return posixErrno;
  }
}

}  // namespace oberbeck
