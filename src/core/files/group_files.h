#pragma once
// The report files of a group as an instructor names them: files one by one, or a folder.

#include <string>
#include <vector>

#include "numbers/errors.h"

namespace oberbeck::results {

// A folder that cannot be listed; the message (UTF-8, Russian) names it and says why.
class EGroupFolder : public Exception {
 public:
  using Exception::Exception;
};

// Whether `path` (UTF-8) names a folder (following symbolic links).
bool IsFolder(const std::string& path);

// The reports of the folder `folder` (UTF-8): every entry directly in it whose name ends in ".html"
// (in any case of the letters) and does not begin with '.', except folders, each as the folder's
// path joined with the entry's name, in the order of the names' bytes (code points). Throws
// EGroupFolder when the folder cannot be listed.
std::vector<std::string> FolderReports(const std::string& folder);

// The report files that the command line's arguments name: a folder gives its reports
// (FolderReports), any other argument is taken as a file, in the order given. Throws EGroupFolder
// for a folder that cannot be listed or holds no report («В папке «<folder>» нет файлов *.html.»).
std::vector<std::string> GroupReportFiles(const std::vector<std::string>& arguments);

}  // namespace oberbeck::results
