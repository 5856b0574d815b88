#pragma once
// Reading a saved report back into the texts it was written from. Only the page this program writes
// is accepted: Windows-1251, CR LF, the fixed 106-line layout, with the escapes of HtmlText undone,
// so that for every grid ParseReportBytes(ReportBytes(texts)) gives `texts` back.

#include <cstddef>
#include <string>
#include <string_view>

#include "numbers/errors.h"
#include "report/report.h"

namespace oberbeck {

// A file that cannot be read or is not this program's report. The message (UTF-8, Russian) names
// the file and says what does not fit, for example the first line that differs from the layout.
class EReportFormat : public Exception {
 public:
  using Exception::Exception;
};

// A report is a few kilobytes; anything larger than this is refused without being read whole.
inline constexpr std::size_t kMaxReportFileSize = 1 << 20;

// The texts of the page `bytes`; `fileName` (UTF-8) is only used in the messages. Throws
// EReportFormat for anything that is not a complete page of this program's layout, with one
// message per kind of fault, each «Файл «<fileName>» не является отчётом программы: <what>.»:
// an empty file; more than kMaxReportFileSize bytes; a control byte (binary data); another page or
// text altogether (its first line is not the page's: «это не страница результатов измерений»); a
// byte that is no character of Windows-1251 (with a hint when the file is UTF-8); a line not ended
// by CR LF (a lone LF, a lone CR, or a last line without its end: a truncated file); not 106 lines;
// a line that does not fit the layout, named by its number (with the reason when a text holds an
// escape that HtmlText does not write); h differing between its two lines. Every grid reads back:
// ParseReportBytes(ReportBytes(t)) == t for texts that are well-formed UTF-8 without NUL (HtmlText
// writes U+FFFD for the others, which then reads back as U+FFFD), as long as the page stays within
// kMaxReportFileSize (going beyond takes hundreds of thousands of characters typed into the
// fields). Linear in the size of `bytes`.
ReportTexts ParseReportBytes(std::string_view bytes, const std::string& fileName);

// Reads the file at `path` (UTF-8) through ReadFileUpTo and parses it; `path` is the file name in
// the messages. Throws EReportFormat, also when the file cannot be opened or read («Не удалось
// открыть файл «<path>»: <reason>.», «Не удалось прочитать файл …», the system's reason in Russian,
// SystemErrorReason), is a directory, a device or a FIFO (never waited on), or is larger than
// kMaxReportFileSize (refused by its size, without being read).
ReportTexts ReadReportFile(const std::string& path);

}  // namespace oberbeck
