// The Windows half of the report reader: the name goes to the W (UTF-16) functions, converted from
// UTF-8; a folder, a device or a pipe is refused before anything is read, and the file is read only
// up to kMaxReportFileSize + 1 bytes, so a huge file is refused without being read whole. The
// reasons are the texts the POSIX half gives for the same faults.
#include <windows.h>

#include <algorithm>
#include <string>

#include "report/report_reader.h"
#include "report/report_reader_detail.h"
#include "report/windows_handle.h"
#include "report/windows_path.h"

namespace oberbeck {

namespace {

// The system's reason, in Russian for the usual ones.
std::string Reason(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:  // a missing folder: the file is not found
      return "файл не найден";
    case ERROR_DIRECTORY:  // a path through a file
      return "путь не найден";
    case ERROR_ACCESS_DENIED:
      return "нет доступа";
    case ERROR_FILENAME_EXCED_RANGE:
      return "слишком длинное имя";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return "недопустимое имя файла";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "файл занят другой программой";
    case ERROR_TOO_MANY_OPEN_FILES:
      return "слишком много открытых файлов";
    case ERROR_IO_DEVICE:
    case ERROR_CRC:
      return "ошибка ввода-вывода";
    default:
      return "ошибка Windows " + std::to_string(error);
  }
}

}  // namespace

ReportTexts ReadReportFile(const std::string& path) {
  const std::optional<std::wstring> wide = WidePath(path);
  if (!wide) CannotOpenReport(path, Reason(ERROR_INVALID_NAME));
  if (wide->empty()) CannotOpenReport(path, Reason(ERROR_FILE_NOT_FOUND));
  // A folder cannot be opened as a file at all: tell it apart first.
  const DWORD attributes = GetFileAttributesW(wide->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) CannotOpenReport(path, Reason(GetLastError()));
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CannotOpenReport(path, "это папка, а не файл");
  }
  const WindowsHandle file(CreateFileW(wide->c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) CannotOpenReport(path, Reason(GetLastError()));
  if (GetFileType(file.get()) != FILE_TYPE_DISK) NotARegularFile(path);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) CannotReadReport(path, Reason(GetLastError()));
  if (size.QuadPart < 0 || static_cast<unsigned long long>(size.QuadPart) > kMaxReportFileSize) {
    throw EReportFormat(
        ReportTooLargeMessage(path, static_cast<unsigned long long>(size.QuadPart)));
  }
  // The size may change while reading: read to the end, but never more than the limit and one.
  const std::size_t limit = kMaxReportFileSize + 1;
  std::string bytes(static_cast<std::size_t>(size.QuadPart) + 1, '\0');
  std::size_t total = 0;
  while (true) {
    if (total == bytes.size()) {
      if (bytes.size() >= limit) break;
      bytes.resize(std::min(limit, 2 * bytes.size()));
    }
    DWORD got = 0;
    if (!ReadFile(file.get(), bytes.data() + total, static_cast<DWORD>(bytes.size() - total), &got,
                  nullptr)) {
      CannotReadReport(path, Reason(GetLastError()));
    }
    if (got == 0) break;
    total += got;
  }
  if (total > kMaxReportFileSize) {
    throw EReportFormat(ReportTooLargeMessage(path, static_cast<unsigned long long>(total)));
  }
  bytes.resize(total);
  return ParseReportBytes(bytes, path);
}

}  // namespace oberbeck
