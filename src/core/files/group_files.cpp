// The group's files. std::filesystem lists the folder on every platform; names cross into it and
// out of it as UTF-8 (char8_t), so that a Cyrillic name is the same on POSIX and on Windows, where
// a plain std::string would be taken in the system's ANSI code page.

#include "files/group_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/system_error.h"

namespace oberbeck::results {

namespace {

namespace fs = std::filesystem;

fs::path FromUtf8(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string ToUtf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

bool IsReportName(const std::string& name) {
  constexpr std::string_view kSuffix = ".html";
  if (name.size() <= kSuffix.size() || name.front() == '.') return false;
  return std::equal(kSuffix.begin(), kSuffix.end(), name.end() - kSuffix.size(),
                    [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
}

[[noreturn]] void CannotList(const std::string& folder, const std::error_code& error) {
  throw EGroupFolder("Не удалось прочитать папку «" + folder + "»: " + SystemErrorReason(error) +
                     ".");
}

}  // namespace

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(FromUtf8(path), error);
}

std::vector<std::string> FolderReports(const std::string& folder) {
  const fs::path dir = FromUtf8(folder);
  std::error_code error;
  fs::directory_iterator it(dir, error);
  if (error) CannotList(folder, error);
  std::vector<std::string> names;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    const std::string name = ToUtf8(it->path().filename());
    std::error_code statusError;
    if (IsReportName(name) && !it->is_directory(statusError)) names.push_back(name);
  }
  if (error) CannotList(folder, error);
  std::sort(names.begin(), names.end());
  std::vector<std::string> paths;
  for (const std::string& name : names) paths.push_back(ToUtf8(dir / FromUtf8(name)));
  return paths;
}

std::vector<std::string> GroupReportFiles(const std::vector<std::string>& arguments) {
  std::vector<std::string> files;
  for (const std::string& argument : arguments) {
    if (!IsFolder(argument)) {
      files.push_back(argument);
      continue;
    }
    const std::vector<std::string> reports = FolderReports(argument);
    if (reports.empty()) throw EGroupFolder("В папке «" + argument + "» нет файлов *.html.");
    files.insert(files.end(), reports.begin(), reports.end());
  }
  return files;
}

}  // namespace oberbeck::results
