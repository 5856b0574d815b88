#pragma once
// A modal question with the answers «Да», «Нет» and «Отмена»: the question icon, «Да» the default
// button, Escape and the window's close button answer «Отмена».

#include <QString>

class QWidget;

enum class TQuestionAnswer { Yes, No, Cancel };

TQuestionAnswer AskYesNoCancel(QWidget* parent, const QString& caption, const QString& text);
