// The Windows half of a file's identity: the volume's serial number and the file index, which
// hard links of one file share.
#include <windows.h>

#include "files/file_identity.h"
#include "files/windows_handle.h"
#include "files/windows_path.h"

namespace oberbeck {

std::optional<std::string> FileIdentityOf(const std::string& path) {
  const std::optional<std::wstring> wide = WidePath(path);
  if (!wide || wide->empty()) return std::nullopt;
  // No access is asked for: the identity needs none, and a file open elsewhere still answers.
  const WindowsHandle file(
      CreateFileW(wide->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.ok()) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.get(), &info)) return std::nullopt;
  const unsigned long long index =
      (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return std::to_string(info.dwVolumeSerialNumber) + ":" + std::to_string(index);
}

}  // namespace oberbeck
