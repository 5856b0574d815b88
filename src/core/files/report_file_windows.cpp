// The Windows half of the all-or-nothing save: a temporary file in the report's folder, flushed
// with FlushFileBuffers, then moved over the report with MoveFileExW (MOVEFILE_REPLACE_EXISTING |
// MOVEFILE_WRITE_THROUGH). Names go to the W (UTF-16) functions, converted from UTF-8, so no ANSI
// code page stands between the name and the file. GetLastError() is the error code.
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "files/report_file.h"
#include "files/temp_name.h"
#include "files/windows_handle.h"
#include "files/windows_path.h"

namespace oberbeck {

namespace {

[[noreturn]] void Fail(DWORD error) {
  throw ESaveFailed(InOutErrorCode(static_cast<int>(error)), static_cast<int>(error));
}
[[noreturn]] void Fail(int code, DWORD error) {
  throw ESaveFailed(code, static_cast<int>(error));
}
[[noreturn]] void FailLastError() {
  Fail(GetLastError());
}

// The temporary file: closed and removed unless it became the report.
class TempFile {
 public:
  TempFile() = default;
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  ~TempFile() {
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    if (!path.empty() && !committed) DeleteFileW(path.c_str());
  }

  std::wstring path;
  HANDLE file = INVALID_HANDLE_VALUE;
  bool committed = false;
};

// Creates the temporary file with CREATE_NEW, so it never opens a file that someone else made.
void CreateTemp(TempFile& temp, const std::string& path) {
  TempNames names(path, "/\\");
  for (int attempt = 0; attempt < TempNames::kAttempts; ++attempt) {
    std::optional<std::wstring> candidate = WidePath(names.Next());
    if (!candidate) Fail(ERROR_INVALID_NAME);
    const HANDLE handle = CreateFileW(candidate->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      temp.file = handle;
      temp.path = std::move(*candidate);
      return;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
    // Only a folder of the path can be missing here: the file itself is being created.
    if (error == ERROR_FILE_NOT_FOUND) Fail(io_error::kPathNotFound, error);
    Fail(error);
  }
  Fail(ERROR_FILE_EXISTS);
}

// Refuses to replace a report that may not be written: a folder, a read-only file, or one that
// another program holds open without sharing its writing or removal. The move would report such a
// holder as "access denied" (5); opening the report first, for writing and removal, names it for
// what it is (32). Returns whether there is a report.
bool CheckReplaceable(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // No report yet, or no folder: creating the temporary file tells.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return false;
    Fail(error);
  }
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
    Fail(ERROR_ACCESS_DENIED);
  }
  const WindowsHandle report(CreateFileW(path.c_str(), GENERIC_WRITE | DELETE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!report.ok()) FailLastError();
  return true;
}

void WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) FailLastError();
    if (written == 0) Fail(ERROR_HANDLE_DISK_FULL);
    bytes.remove_prefix(written);
  }
}

}  // namespace

int InOutErrorCode(int systemError) {
  switch (systemError) {
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
      return io_error::kPathNotFound;
    case ERROR_WRITE_PROTECT:
      return io_error::kAccessDenied;
    case ERROR_LOCK_VIOLATION:
      return io_error::kSharingViolation;
    case ERROR_HANDLE_DISK_FULL:
      return io_error::kDiskFull;
    default:
      return systemError;
  }
}

void IgnoreFileSizeSignal() {
  // Windows has no limit on the size of a process's files, nor a signal for it.
}

void WriteBytesAsTheyAre(std::FILE* stream) {
  // The C run-time's _O_BINARY: no translation of line ends.
  constexpr int kBinaryMode = 0x8000;
  std::fflush(stream);
  _setmode(_fileno(stream), kBinaryMode);
}

void SaveFileAtomically(const std::string& path, std::string_view bytes) {
  const std::optional<std::wstring> wide = WidePath(path);
  if (!wide) Fail(ERROR_INVALID_NAME);
  if (wide->empty()) Fail(io_error::kPathNotFound, ERROR_PATH_NOT_FOUND);
  const bool replacing = CheckReplaceable(*wide);
  TempFile temp;
  CreateTemp(temp, path);
  WriteAll(temp.file, bytes);
  if (!FlushFileBuffers(temp.file)) FailLastError();
  const HANDLE file = temp.file;
  temp.file = INVALID_HANDLE_VALUE;  // closed below whatever CloseHandle returns
  if (!CloseHandle(file)) FailLastError();
  if (!MoveFileExW(temp.path.c_str(), wide->c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    // The report could be opened for writing and removal, yet not be replaced: another program
    // holds it open, sharing everything (a file in use cannot give up its name).
    if (error == ERROR_ACCESS_DENIED && replacing) Fail(ERROR_SHARING_VIOLATION);
    // "Not found" while the temporary file is there: the report's own name is at fault (too long
    // for the file system).
    if (error == ERROR_FILE_NOT_FOUND &&
        GetFileAttributesW(temp.path.c_str()) != INVALID_FILE_ATTRIBUTES) {
      Fail(io_error::kPathNotFound, ERROR_FILENAME_EXCED_RANGE);
    }
    Fail(error);
  }
  temp.committed = true;
}

}  // namespace oberbeck
