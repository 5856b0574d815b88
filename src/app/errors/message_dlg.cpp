/*
 * Hands the message to ShowErrorBox, whose exec() holds the caller meanwhile.
 */
#include "errors/message_dlg.h"

#include "errors/error_box.h"

void MessageDlgError(QWidget* parent, const QString& message) {
  ShowErrorBox(parent, QStringLiteral("Error"), message);
}
