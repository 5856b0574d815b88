#pragma once
// What a screen reader is told about the bench's own widgets, beyond the names and descriptions
// that each control carries:
//   - the stopwatch label speaks its reading: its accessible name is "Секундомер: 1,23 секунды",
//     its value the reading as shown ("1,23"); it is read-only and takes the keyboard focus after
//     a stop, so that a screen reader speaks the reading (the name alone changes silently);
//   - the main window, the processing window and the group window are windows, the drawing area a
//     picture and the bevels separators, not empty panels;
//   - a read-only field (the grid's result cells) is read-only and not editable, and every field of
//     the main window gives its text as one run (accessibility/read_only_field_accessible.h);
//   - a line edit has told of its caret before it is first focused, so that the Tab key bringing
//     the focus to an empty field tells of the focus alone (or Orca would not speak it);
//   - a checkable item of a popup menu says in its name whether it is on or off.
// Qt asks the factory installed here for the bench's own classes and for line edits before its own
// factories (the latest installed is asked first), so it must be installed after the application
// and before the first of these widgets is created.
//
// Measured with Qt 6.4 over AT-SPI: name and description changes, a read-only field's text, focus,
// and a shown widget of role AlertMessage or Notification reach a screen reader; QAccessible::Alert
// does not, and nothing here relies on it.

#include <QString>

class QAccessibleEvent;
class QLabel;
class QWidget;

// Installs the interface factory and the focus's order (once; further calls do nothing). Needs the
// application.
void InstallAccessibility();

// The spoken reading: "Секундомер: 1,23 секунды" for the name "Секундомер" and the text "1,23".
// With two decimals the genitive "секунды" is right for every reading.
QString StopwatchSpeech(const QString& name, const QString& reading);

// Tells assistive technology that the stopwatch now shows its final reading: its name changed.
// Qt drops it while no assistive technology is listening.
void AnnounceReading(QLabel* stopwatch);

// Speaks `text` whatever has the focus: a child of `window` that nobody sees (no size, no paint)
// and that a screen reader knows as a notification is shown anew with `text` as its name. Outside a
// screen reader nothing happens that anyone could notice. A screen reader cuts short what it is
// saying for it: `delayMs` leaves it the time to say what a change of focus or window just made it
// say (a closed menu or dialog) first; of delayed announcements made within that time only the
// last is said.
void Announce(QWidget* window, const QString& text, int delayMs = 0);

// The pause before an announcement that follows a change of focus: about the time Orca takes to say
// a window's short name and a control's name at its usual rate.
inline constexpr int kAfterFocusMs = 1500;

// Where the announcements go: QAccessible::updateAccessibility, unless a test listens in between
// (Qt passes nothing on, not even to an update handler, until a platform's screen-reader bridge is
// active, which an offscreen test cannot make it). Returns the previous sink; null restores Qt's.
using AccessibleEventSink = void (*)(QAccessibleEvent* event);
AccessibleEventSink SetAccessibleEventSink(AccessibleEventSink sink);
