// The Windows half of examining an output path: the file is opened without any access (which
// follows its links and leaves it to other programs), and its volume and file index tell whether
// two names are one file.
#include <windows.h>

#include <string>

#include "report/windows_handle.h"
#include "report/windows_path.h"
#include "results/output_target.h"

namespace oberbeck::results {

namespace {

// A handle that only looks at the file `path` names: no access asked, every sharing allowed.
WindowsHandle Examine(const std::wstring& path) {
  return WindowsHandle(CreateFileW(path.c_str(), 0,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// The path of the file that `file` is, after every link (the "\\?\" form).
std::wstring FinalPath(HANDLE file) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()), 0);
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(length);
  }
}

}  // namespace

OutputTarget InspectOutput(const std::string& path, const std::string& input) {
  OutputTarget out;
  out.path = path;
  const std::optional<std::wstring> wide = WidePath(path);
  if (!wide) {
    out.error = ERROR_INVALID_NAME;
    return out;
  }
  const WindowsHandle file = Examine(*wide);
  if (!file.ok()) {
    const DWORD error = GetLastError();
    // Missing: created anew (a missing folder is the save's to report).
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
      out.error = static_cast<int>(error);
    return out;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.get(), &info)) {
    // Devices such as NUL or CON have no file information.
    out.kind = OutputTarget::Kind::Other;
    return out;
  }
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    out.kind = OutputTarget::Kind::Directory;
  } else if (GetFileType(file.get()) != FILE_TYPE_DISK) {
    out.kind = OutputTarget::Kind::Other;
  } else {
    out.kind = OutputTarget::Kind::Regular;
    out.readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    // A symbolic link: the file it leads to is replaced, and the link stays.
    if (GetFileAttributesW(wide->c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) {
      const std::wstring target = FinalPath(file.get());
      if (!target.empty()) out.path = Utf8Path(target);
    }
  }
  if (!input.empty()) {
    if (const std::optional<std::wstring> inputWide = WidePath(input)) {
      const WindowsHandle report = Examine(*inputWide);
      BY_HANDLE_FILE_INFORMATION inputInfo{};
      out.sameAsInput = report.ok() && GetFileInformationByHandle(report.get(), &inputInfo) &&
                        SameFile(info, inputInfo);
    }
  }
  return out;
}

std::string SystemErrorReason(int error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return "папка не найдена";
    case ERROR_ACCESS_DENIED:
      return "нет доступа";
    case ERROR_WRITE_PROTECT:
      return "диск только для чтения";
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
      return "на диске нет места";
    case ERROR_FILE_TOO_LARGE:
      return "файл слишком велик";
    case ERROR_CANT_RESOLVE_FILENAME:
      return "слишком много символических ссылок";
    case ERROR_FILENAME_EXCED_RANGE:
      return "слишком длинное имя";
    case ERROR_INVALID_NAME:
      return "имя файла недопустимо";
    case ERROR_TOO_MANY_OPEN_FILES:
      return "открыто слишком много файлов";
    case ERROR_CRC:
    case ERROR_GEN_FAILURE:
      return "ошибка ввода-вывода";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "файл занят";
    default:
      return "системная ошибка " + std::to_string(error);
  }
}

}  // namespace oberbeck::results
