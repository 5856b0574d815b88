#pragma once
// The input-fault box: a modal box captioned "Error" with the error icon, the message and one "OK"
// button; returns when the user closes it.

#include <QString>

class QWidget;

void MessageDlgError(QWidget* parent, const QString& message);
