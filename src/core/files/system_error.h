#pragma once
// The Russian reason for a system error: one wording for each fault, on every platform, and never
// the system's own English text. The table is the platform's half: system_error_posix.cpp reads
// errno values, system_error_windows.cpp GetLastError() codes.

#include <string>
#include <system_error>

namespace oberbeck {

// The reason for the platform's error code (errno; GetLastError() on Windows); a code without a
// wording of its own gives «системная ошибка <code>».
std::string SystemErrorReason(int error);

// The same for an error of the standard library (std::filesystem), whether it holds the system's
// code or a portable (errno) one.
std::string SystemErrorReason(const std::error_code& error);

}  // namespace oberbeck
