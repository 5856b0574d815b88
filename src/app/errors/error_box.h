#pragma once
// The one modal error box of the program: a caption, the error icon, the text and one "OK" button.
// Both the input-fault box and the default exception handler show it.

#include <QString>

class QWidget;

void ShowErrorBox(QWidget* parent, const QString& caption, const QString& text);
