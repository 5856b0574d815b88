/*
 * Shows a modal error message and returns once the user has closed it.
 */
#include "platform/error_box.h"

#include <QMessageBox>
#include <QPushButton>

void ShowErrorBox(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("ErrorBox"));
  // Without this, Qt could take a message containing tags for rich text.
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}
