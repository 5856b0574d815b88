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
// EReportFormat for anything that is not a complete page of this program's layout.
ReportTexts ParseReportBytes(std::string_view bytes, const std::string& fileName);

// Reads the file at `path` (UTF-8) and parses it. Throws EReportFormat, also when the file cannot
// be opened or read (the message gives the system's reason) or is larger than kMaxReportFileSize.
ReportTexts ReadReportFile(const std::string& path);

}  // namespace oberbeck
