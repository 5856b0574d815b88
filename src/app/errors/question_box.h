#pragma once
// A modal question with the answers «Да», «Нет» and «Отмена»: the question icon, «Да» the default
// button, Escape and the window's close button answer «Отмена».

#include <QString>

class QWidget;

enum class QuestionAnswer { Yes, No, Cancel };

QuestionAnswer AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text);

// A modal question with «Да» and «Нет»; «Нет» is the default button and the answer of Escape and
// the window's close button (for a question whose «Да» loses something, such as a file replaced).
bool AskYesNo(QWidget* parent, const QString& caption, const QString& text);
