#include "errors/question_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "system/descriptor_reserve.h"

namespace {

// The question box with «Да», «Нет» and, when `cancel`, «Отмена»: Enter answers the default, Escape
// and the window's close button `escape`'s answer; Tab and the arrow keys move between the buttons.
QuestionAnswer Ask(QWidget* parent, const QString& caption, const QString& text, bool cancel,
                   QuestionAnswer byDefault, QuestionAnswer escape) {
  // The box's window may need descriptors (readings are at stake even when none is free).
  const SpareDescriptors spare;
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("QuestionBox"));
  box.setTextFormat(Qt::PlainText);
  // As in the confirmation dialog, plain captions.
  QPushButton* buttons[3] = {box.addButton(QStringLiteral("Да"), QMessageBox::YesRole),
                             box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole), nullptr};
  buttons[0]->setObjectName(QStringLiteral("Yes"));
  buttons[1]->setObjectName(QStringLiteral("No"));
  if (cancel) {
    buttons[2] = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    buttons[2]->setObjectName(QStringLiteral("Cancel"));
  }
  box.setDefaultButton(buttons[static_cast<int>(byDefault)]);
  box.setEscapeButton(buttons[static_cast<int>(escape)]);
  box.exec();
  for (const QuestionAnswer answer :
       {QuestionAnswer::Yes, QuestionAnswer::No, QuestionAnswer::Cancel}) {
    if (box.clickedButton() != nullptr && box.clickedButton() == buttons[static_cast<int>(answer)])
      return answer;
  }
  return escape;
}

}  // namespace

QuestionAnswer AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text) {
  return Ask(parent, caption, text, true, QuestionAnswer::Yes, QuestionAnswer::Cancel);
}

bool AskYesNo(QWidget* parent, const QString& caption, const QString& text) {
  return Ask(parent, caption, text, false, QuestionAnswer::No, QuestionAnswer::No) ==
         QuestionAnswer::Yes;
}
