#pragma once
// A checkable item of a popup menu as a screen reader should hear it: its state in its name too
// ("Звуковой сигнал на пути h, включён" or "…, выключен"), for Orca speaks a menu item's state only
// when it is checked, and a menu's item must stay a menu item (Qt's menu counts only those among
// its children). Place, focus and the toggling action are the menu's item's own.

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QPointer>

class QAction;
class QMenu;

class CheckMenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  CheckMenuItemAccessible(QMenu* menu, QAction* action);

  bool isValid() const override;
  QObject* object() const override;
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text t, const QString& text) override;
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // QAccessibleActionInterface: toggle (press) it as the menu's item does.
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString& actionName) const override;

 private:
  QPointer<QMenu> menu_;
  QPointer<QAction> action_;
};
