#pragma once
// The system's half of the descriptor reserve (descriptor_reserve_posix.cpp, _windows.cpp): one
// handle of the null device, held as a number; kNoSpare when none could be taken.

#include <cstdint>

using TSpare = std::intptr_t;
inline constexpr TSpare kNoSpare = -1;

// A handle of the null device, not inherited by child programs; kNoSpare when none is free.
TSpare OpenSpareDescriptor();

void CloseSpareDescriptor(TSpare spare);
