#include "platform/question_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/descriptor_reserve.h"

TQuestionAnswer AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text) {
  // The box's window may need descriptors (readings are at stake even when none is free).
  const SpareDescriptors spare;
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("QuestionBox"));
  box.setTextFormat(Qt::PlainText);
  // As in the confirmation dialog, plain captions: Enter answers «Да», Escape «Отмена», Tab and the
  // arrow keys move between the buttons.
  QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
  yes->setObjectName(QStringLiteral("Yes"));
  no->setObjectName(QStringLiteral("No"));
  cancel->setObjectName(QStringLiteral("Cancel"));
  box.setDefaultButton(yes);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == yes) return TQuestionAnswer::Yes;
  if (box.clickedButton() == no) return TQuestionAnswer::No;
  return TQuestionAnswer::Cancel;
}
