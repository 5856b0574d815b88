#pragma once
// What a screen reader is told about the bench's own widgets, beyond the names and descriptions
// that each control carries:
//   - the stopwatch label speaks its reading: its accessible name is "Секундомер: 1,23 секунды",
//     its value the reading as shown ("1,23"), and the stop of a run announces it;
//   - the main window is a window, the drawing area a picture and the bevels separators, not
//     empty panels.
// Qt asks the factory installed here for the bench's own classes (its own factories know only Qt's
// classes), so it must be installed before the first of these widgets is created.

#include <QString>

class QAccessibleEvent;
class QLabel;

// Installs the interface factory (once; further calls do nothing).
void InstallAccessibility();

// The spoken reading: "Секундомер: 1,23 секунды" for the name "Секундомер" and the text "1,23".
// With two decimals the genitive "секунды" is right for every reading.
QString StopwatchSpeech(const QString& name, const QString& reading);

// Tells assistive technology that the stopwatch now shows its final reading: the name changed, and
// an alert on the label. Qt drops both while no assistive technology is listening.
void AnnounceReading(QLabel* stopwatch);

// Where the announcements go: QAccessible::updateAccessibility, unless a test listens in between
// (Qt passes nothing on, not even to an update handler, until a platform's screen-reader bridge is
// active, which an offscreen test cannot make it). Returns the previous sink; null restores Qt's.
using AccessibleEventSink = void (*)(QAccessibleEvent* event);
AccessibleEventSink SetAccessibleEventSink(AccessibleEventSink sink);
