#pragma once
// Shared between the report reader's parsing and its POSIX file reading; not for other modules.

#include <string>

namespace oberbeck {

// The message for a report file of `size` bytes, more than kMaxReportFileSize.
std::string ReportTooLargeMessage(const std::string& fileName, unsigned long long size);

}  // namespace oberbeck
