#pragma once
// File descriptors kept in reserve for new windows. When the process has used up its descriptors
// (a save then fails with "Too many open files"), a window shown for the first time still needs
// some: on X11 Qt draws a window through shared memory that reaches the program as a descriptor,
// and the error box's icon is looked up in the icon theme's cache, which stays open. Without a
// free descriptor Qt waits for good: the popup menu or the error box is mapped but never painted
// and the program hangs. The reserve, a few descriptors of /dev/null taken at start-up, is freed
// whenever a window is about to be shown (the popup menu, the error box, the confirmation dialog)
// and taken back once a window has been exposed and painted, or hidden.

class QEvent;
class QObject;
class QWindow;

// Takes the reserve, as far as it is not held already and descriptors are free (a later call
// takes the rest). Returns whether the whole reserve is held.
bool ReserveDescriptors();

// How many descriptors the reserve holds now.
int ReservedDescriptors();

// The size of the whole reserve.
inline constexpr int kDescriptorReserve = 8;

// Wraps the delivery of every event in the application object: a window's Show frees the reserve
// before it is handled; once every window shown since has been exposed (painted) or hidden, the
// reserve is taken back. Other events cost one comparison.
class WindowDescriptors {
 public:
  WindowDescriptors(QObject* receiver, const QEvent* event);
  ~WindowDescriptors();
  WindowDescriptors(const WindowDescriptors&) = delete;
  WindowDescriptors& operator=(const WindowDescriptors&) = delete;

 private:
  QWindow* done_ = nullptr;  // a window exposed or hidden by this event, when one is awaited
};

// Frees the reserve for as long as it lives, and takes it back at its end.
class SpareDescriptors {
 public:
  SpareDescriptors();
  ~SpareDescriptors();
  SpareDescriptors(const SpareDescriptors&) = delete;
  SpareDescriptors& operator=(const SpareDescriptors&) = delete;
};
