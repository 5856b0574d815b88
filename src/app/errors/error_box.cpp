#include "errors/error_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "system/descriptor_reserve.h"

void ShowErrorBox(QWidget* parent, const QString& caption, const QString& text) {
  // The box's window may need descriptors (the error may be that there are none).
  const SpareDescriptors spare;
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box.setDefaultButton(ok);
  box.setEscapeButton(ok);
  box.exec();
}
