/*
 * Shows a message in the common error box under a fixed caption.
 */
#include "platform/message_dlg.h"

#include "platform/error_box.h"

void MessageDlgError(QWidget* parent, const QString& message) {
  ShowErrorBox(parent, QStringLiteral("Error"), message);
}
