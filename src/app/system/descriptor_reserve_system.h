#pragma once
// The system's half of the descriptor reserve (descriptor_reserve_posix.cpp, _windows.cpp): one
// handle of the null device, held as a number; kNoSpare when none could be taken.

#include <cstdint>

using Spare = std::intptr_t;
inline constexpr Spare kNoSpare = -1;

// A handle of the null device, not inherited by child programs; kNoSpare when none is free.
Spare OpenSpareDescriptor();

void CloseSpareDescriptor(Spare spare);
