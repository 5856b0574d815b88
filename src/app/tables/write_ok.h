#pragma once
// TWriteOK: the borderless sky-blue dialog "Записать результат в таблицу?" with "Нет" and "Да".
// "Да" writes the stopwatch reading into the selected cell and advances the cursor; "Нет" changes
// nothing. Shown modally with a nested event loop, so the timers go on ticking behind it.

#include <QDialog>

class QLabel;
class QPushButton;

class TWriteOK : public QDialog {
  Q_OBJECT

 public:
  explicit TWriteOK(QWidget* parent = nullptr);

  QLabel* Label1 = nullptr;
  QPushButton* Button1 = nullptr;  // "Да"
  QPushButton* Button2 = nullptr;  // "Нет"

  // Shows the dialog modally and returns when it closes; the result is always cancel.
  int ShowModal();

  void FormActivate();  // focus "Да", place at Form1's outer top-left + (48, 218)
  void Button1Click();  // "Да"
  void Button2Click();  // "Нет"

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool activatedSinceShown_ = false;  // FormActivate runs once per showing
};
