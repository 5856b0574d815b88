// The Windows half of examining an output path: the file is opened without any access (which
// follows its links and leaves it to other programs), and its volume and file index tell whether
// two names are one file.
#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/output_target.h"
#include "files/windows_handle.h"
#include "files/windows_path.h"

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

constexpr int kMaxLinks = 63;  // as the system's own limit for one path

// The head of the reparse data of a symbolic link (REPARSE_DATA_BUFFER, as Windows documents it);
// the names follow it, their offsets and lengths in bytes.
struct SymbolicLinkData {
  ULONG tag;
  USHORT dataLength;
  USHORT reserved;
  USHORT substituteOffset;
  USHORT substituteLength;
  USHORT printOffset;
  USHORT printLength;
  ULONG flags;
};
constexpr ULONG kRelativeLink = 1;  // SYMLINK_FLAG_RELATIVE

// The target of the symbolic link at `path`, a relative target taken from the link's folder;
// nothing when `path` is no symbolic link (or its target cannot be read).
std::optional<std::wstring> LinkTarget(const std::wstring& path) {
  const WindowsHandle link(CreateFileW(
      path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!link.ok()) return std::nullopt;
  std::vector<unsigned char> data(16 * 1024);  // the largest reparse data there is
  DWORD size = 0;
  if (!DeviceIoControl(link.get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(),
                       static_cast<DWORD>(data.size()), &size, nullptr) ||
      size < sizeof(SymbolicLinkData)) {
    return std::nullopt;
  }
  SymbolicLinkData head{};
  std::memcpy(&head, data.data(), sizeof head);
  if (head.tag != IO_REPARSE_TAG_SYMLINK) return std::nullopt;
  // The name as it was given ("print name"); the system's own form ("\??\C:\...") otherwise.
  const bool printed = head.printLength != 0;
  const std::size_t offset = sizeof head + (printed ? head.printOffset : head.substituteOffset);
  const std::size_t length = printed ? head.printLength : head.substituteLength;
  if (offset + length > size) return std::nullopt;
  std::wstring target(length / sizeof(wchar_t), L'\0');
  std::memcpy(target.data(), data.data() + offset, target.size() * sizeof(wchar_t));
  if (!printed && target.rfind(L"\\??\\", 0) == 0) target.erase(0, 4);
  if ((head.flags & kRelativeLink) == 0) return target;
  const std::size_t slash = path.find_last_of(L"/\\");
  return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + target;
}

// Whether this user may not write the file `path` names: opening it for writing is denied (its
// permissions, as POSIX's access() judges them). A file held by another program is not read-only:
// the save says that it is busy.
bool WriteDenied(const std::wstring& path) {
  const WindowsHandle file(CreateFileW(path.c_str(), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return !file.ok() && GetLastError() == ERROR_ACCESS_DENIED;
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
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
      out.error = static_cast<int>(error);
      return out;
    }
    // A dangling symbolic link, as on POSIX systems: the file it leads to is created, and the
    // link stays.
    std::wstring target = *wide;
    for (int links = 0; links < kMaxLinks; ++links) {
      std::optional<std::wstring> next = LinkTarget(target);
      if (!next) break;
      target = std::move(*next);
    }
    if (target != *wide) out.path = Utf8Path(target);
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
    // As on POSIX systems: the read-only attribute (the mode bits there), or this user's access.
    out.readOnly = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0 || WriteDenied(*wide);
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

}  // namespace oberbeck::results
