// The Windows half of reading a small file: the name goes to the W (UTF-16) functions, converted
// from UTF-8; a folder, a device or a pipe is refused before anything is read.
#include <windows.h>

#include <string>

#include "files/read_file.h"
#include "files/system_error.h"
#include "files/windows_handle.h"
#include "files/windows_path.h"

namespace oberbeck {

namespace {

FileRead Failed(FileRead::Fault fault, DWORD error) {
  FileRead read;
  read.fault = fault;
  read.reason = SystemErrorReason(static_cast<int>(error));
  return read;
}

}  // namespace

FileRead ReadFileUpTo(const std::string& path, std::size_t limit) {
  const std::optional<std::wstring> wide = WidePath(path);
  if (!wide) return Failed(FileRead::Fault::CannotOpen, ERROR_INVALID_NAME);
  if (wide->empty()) return Failed(FileRead::Fault::CannotOpen, ERROR_FILE_NOT_FOUND);
  FileRead read;
  // A folder cannot be opened as a file at all: tell it apart first.
  const DWORD attributes = GetFileAttributesW(wide->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return Failed(FileRead::Fault::CannotOpen, GetLastError());
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    read.fault = FileRead::Fault::Directory;
    return read;
  }
  const WindowsHandle file(CreateFileW(wide->c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.ok()) return Failed(FileRead::Fault::CannotOpen, GetLastError());
  if (GetFileType(file.get()) != FILE_TYPE_DISK) {
    read.fault = FileRead::Fault::NotRegular;
    return read;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) return Failed(FileRead::Fault::CannotRead, GetLastError());
  DWORD error = 0;
  ReadToLimit(read, static_cast<unsigned long long>(size.QuadPart), limit,
              [&file, &error](char* buffer, std::size_t room) -> long long {
                DWORD got = 0;
                const DWORD chunk = room > (1u << 30) ? (1u << 30) : static_cast<DWORD>(room);
                if (ReadFile(file.get(), buffer, chunk, &got, nullptr)) return got;
                error = GetLastError();
                return -1;
              });
  if (read.fault == FileRead::Fault::CannotRead)
    read.reason = SystemErrorReason(static_cast<int>(error));
  return read;
}

}  // namespace oberbeck
