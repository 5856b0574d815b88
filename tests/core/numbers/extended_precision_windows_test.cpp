// A thread that Windows' own CreateThread makes starts with the x87 unit at 53 bits: the check at
// start tells, so computing in such a thread cannot go unnoticed.
#include <gtest/gtest.h>
#include <windows.h>

#include "numbers/extended.h"

namespace oberbeck {
namespace {

DWORD WINAPI CheckInThread(LPVOID result) {
  *static_cast<std::optional<std::string>*>(result) = ExtendedArithmeticFault();
  return 0;
}

TEST(ExtendedArithmeticOnWindows, ACreateThreadThreadIsCaught) {
  std::optional<std::string> fault;
  const HANDLE thread = CreateThread(nullptr, 0, CheckInThread, &fault, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  ASSERT_TRUE(fault.has_value()) << "the thread computed with a 64-bit significand";
  EXPECT_NE(fault->find("0x027F"), std::string::npos) << *fault;
}

}  // namespace
}  // namespace oberbeck
