#pragma once
// Work that the first picture of a window does not need (the hidden confirmation dialog, the
// application icon) is done once that picture is on the screen, so that the window appears sooner.

#include <functional>

class QWidget;

// Runs `work` once, as soon as the shown window `window` has been exposed and painted for the
// first time (from the event loop, after the painting). With `window` destroyed first, never.
void AfterFirstPaint(QWidget* window, std::function<void()> work);
