// The Windows half of the save tests' helpers: scratch folders and the process's handles.
#include <gtest/gtest.h>
#include <windows.h>

#include <random>

#include "report/report.h"
#include "save_fixture.h"

namespace oberbeck::test {

ScratchDir::ScratchDir() {
  std::random_device seed;
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("oberbeck-report-" + std::to_string(seed()));
    std::error_code error;
    if (std::filesystem::create_directory(dir, error)) {
      const std::u8string name = dir.generic_u8string();
      path_.assign(name.begin(), name.end());
    }
  }
  if (path_.empty()) ADD_FAILURE() << "no scratch folder could be made";
}

ScratchDir::~ScratchDir() {
  // Clear the read-only attributes, so the tree can be removed.
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(FsPath(path_), error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  std::filesystem::remove_all(FsPath(path_), error);
}

int OpenDescriptors() {
  DWORD handles = 0;
  GetProcessHandleCount(GetCurrentProcess(), &handles);
  return static_cast<int>(handles);
}

}  // namespace oberbeck::test
