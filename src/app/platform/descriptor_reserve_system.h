#pragma once
// The system's half of the descriptor reserve (descriptor_reserve_posix.cpp, _windows.cpp).

// A descriptor of the null device, not inherited by child programs; -1 when none is free.
int OpenSpareDescriptor();

void CloseSpareDescriptor(int fd);
