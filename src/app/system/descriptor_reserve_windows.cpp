#include <windows.h>

#include "system/descriptor_reserve_system.h"

// Windows gives a process millions of handles; the reserve is kept the same way all the same, as
// handles of the null device, so that the program behaves alike on both systems.
Spare OpenSpareDescriptor() {
  const HANDLE handle = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  return handle == INVALID_HANDLE_VALUE ? kNoSpare : reinterpret_cast<Spare>(handle);
}

void CloseSpareDescriptor(Spare spare) {
  CloseHandle(reinterpret_cast<HANDLE>(spare));
}
