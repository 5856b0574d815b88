#pragma once
// What the Qt Tests of the bench for a screen reader and the keyboard share: a control found by its
// name, its accessible interface, a key pressed as the window system delivers it, and the bench
// made ready before each test function and put back after it.

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "run_test_support.h"

namespace accesstest {

// A widget of the main window or of the dialog by its objectName ("Form1" and "WriteOK" are the
// windows themselves).
inline QWidget* Find(const QString& name) {
  if (name == Form1->objectName()) return Form1;
  if (name == WriteOK->objectName()) return WriteOK;
  if (auto* widget = Form1->findChild<QWidget*>(name)) return widget;
  return WriteOK->findChild<QWidget*>(name);
}

inline QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// Presses a key as the window system delivers it, shortcuts included.
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(Form1->windowHandle(), key, modifiers);
}

inline void CloseMenus() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

// Makes the main window the active one; false when it is not in time.
inline bool ActivateBench() {
  Form1->activateWindow();
  return QTest::qWaitForWindowActive(Form1);
}

// After each test function: no menu open, row 1 on and its first cell selected.
inline void BackToRowOne() {
  CloseMenus();
  Form1->TurnSwitchOn(1);
  Form1->Select_tab(1, 1);
}

}  // namespace accesstest
