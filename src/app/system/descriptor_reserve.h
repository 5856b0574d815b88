#pragma once
// File descriptors kept in reserve for the windows that must still show when the process has used
// up its descriptors (a save then fails with "Too many open files"): the error box, the popup menu,
// the confirmation dialog and the close question. A window shown for the first time needs some: on
// X11 Qt draws a window through shared memory that reaches the program as a descriptor, and the
// error box's icon is looked up in the icon theme's cache, which stays open. Without a free
// descriptor the window is mapped but never painted. The reserve, a few descriptors of /dev/null
// taken at start-up, is freed while such a window is shown (SpareDescriptors) and taken back after.

// Takes the reserve, as far as it is not held already and descriptors are free (a later call
// takes the rest). Returns whether the whole reserve is held.
bool ReserveDescriptors();

// How many descriptors the reserve holds now.
int ReservedDescriptors();

// The size of the whole reserve.
inline constexpr int kDescriptorReserve = 8;

// Frees the reserve for as long as it lives, and takes it back at its end. They nest: while one is
// alive (an error box over the popup menu that freed the reserve first), another's end does not
// take the reserve back, whichever ends first; the last to end does.
class SpareDescriptors {
 public:
  SpareDescriptors();
  ~SpareDescriptors();
  SpareDescriptors(const SpareDescriptors&) = delete;
  SpareDescriptors& operator=(const SpareDescriptors&) = delete;
};
