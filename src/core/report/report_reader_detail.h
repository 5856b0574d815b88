#pragma once
// Shared between the report reader's parsing and the platform's file reading
// (report_reader_posix.cpp, report_reader_windows.cpp); not for other modules.

#include <string>

namespace oberbeck {

// The message for a report file of `size` bytes, more than kMaxReportFileSize.
std::string ReportTooLargeMessage(const std::string& fileName, unsigned long long size);

// «Не удалось открыть файл «<path>»: <reason>.» and «Не удалось прочитать файл …», as
// EReportFormat.
[[noreturn]] void CannotOpenReport(const std::string& path, const std::string& reason);
[[noreturn]] void CannotReadReport(const std::string& path, const std::string& reason);

// A device or a pipe, which is never read (nor waited on).
[[noreturn]] void NotARegularFile(const std::string& path);

}  // namespace oberbeck
