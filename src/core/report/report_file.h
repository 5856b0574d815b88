#pragma once
// Saving the report all or nothing: the bytes go to a temporary file in the same directory, are
// flushed to disk and only then renamed over the report. On any failure the temporary file is
// removed, the previous report stays as it was and EInOutError is thrown with the message of the
// system error code: 2 "File not found", 3 "Invalid filename", 4 "Too many open files",
// 5 "File access denied", otherwise "I/O error <code>" (32 a file busy elsewhere, 112 a full disk).

#include <string>
#include <string_view>

namespace oberbeck {

// The message for a Windows-style error code.
std::string InOutErrorMessage(int code);

// The Windows-style error code for a POSIX errno value (ENOENT -> 2, ENOTDIR/ENAMETOOLONG -> 3,
// EMFILE/ENFILE -> 4, EACCES/EPERM/EROFS -> 5, ENOSPC/EDQUOT -> 112, ETXTBSY/EBUSY -> 32; any other
// errno is passed on as it is).
int InOutErrorCode(int posixErrno);

// Writes `bytes` to the file at `path` (UTF-8) all or nothing. Throws EInOutError.
void SaveFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace oberbeck
