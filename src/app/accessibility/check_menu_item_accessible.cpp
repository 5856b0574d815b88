/*
 * Answers a screen reader's questions about one checkable menu action by asking the live QMenu and
 * QAction on each call, so no state is cached here. Both are held by QPointer, which becomes null
 * when its object is destroyed; geometry, state and toggling therefore go through isValid() first,
 * while the name needs the action alone. The action name offered to the reader is the one
 * doAction() later compares with.
 */
#include "accessibility/check_menu_item_accessible.h"

#include <QAction>
#include <QMenu>

CheckMenuItemAccessible::CheckMenuItemAccessible(QMenu* menu, QAction* action)
    : menu_(menu), action_(action) {}

bool CheckMenuItemAccessible::isValid() const {
  return menu_ != nullptr && action_ != nullptr;
}

QObject* CheckMenuItemAccessible::object() const {
  return action_;
}

QWindow* CheckMenuItemAccessible::window() const {
  return menu_ != nullptr ? menu_->windowHandle() : nullptr;
}

QAccessibleInterface* CheckMenuItemAccessible::parent() const {
  return QAccessible::queryAccessibleInterface(menu_);
}

QAccessibleInterface* CheckMenuItemAccessible::child(int) const {
  return nullptr;
}

int CheckMenuItemAccessible::childCount() const {
  return 0;
}

int CheckMenuItemAccessible::indexOfChild(const QAccessibleInterface*) const {
  return -1;
}

QAccessibleInterface* CheckMenuItemAccessible::childAt(int, int) const {
  return nullptr;
}

QString CheckMenuItemAccessible::text(QAccessible::Text t) const {
  if (action_ == nullptr || t != QAccessible::Name) return {};
  QString name = action_->text();
  // Drops the mnemonic marker: "&Звук" is read as "Звук, включён" while checked.
  name.remove(QLatin1Char('&'));
  return name + (action_->isChecked() ? QStringLiteral(", включён") : QStringLiteral(", выключен"));
}

void CheckMenuItemAccessible::setText(QAccessible::Text, const QString&) {}

QRect CheckMenuItemAccessible::rect() const {
  if (!isValid()) return {};
  const QRect inMenu = menu_->actionGeometry(action_);
  // actionGeometry() is relative to the menu: with the menu's origin at (100, 200) on screen, an
  // item at (0, 24) is reported at (100, 224).
  return QRect(menu_->mapToGlobal(inMenu.topLeft()), inMenu.size());
}

QAccessible::Role CheckMenuItemAccessible::role() const {
  return QAccessible::MenuItem;
}

QAccessible::State CheckMenuItemAccessible::state() const {
  QAccessible::State state;
  if (!isValid()) {
    state.invalid = true;
    return state;
  }
  state.checkable = true;
  state.checked = action_->isChecked();
  state.disabled = !action_->isEnabled();
  state.focusable = true;
  state.invisible = !menu_->isVisible() || !action_->isVisible();
  // A QAction has no keyboard focus of its own, so the menu's active action stands for it, and
  // only while the menu is shown.
  state.focused = menu_->isVisible() && menu_->activeAction() == action_;
  state.hotTracked = state.focused;
  return state;
}

void* CheckMenuItemAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The caller gets a bare void*, so it must already point at the action base, whose address
  // differs from that of the first base.
  if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

QStringList CheckMenuItemAccessible::actionNames() const {
  return {toggleAction()};
}

void CheckMenuItemAccessible::doAction(const QString& actionName) {
  if (!isValid() || actionName != toggleAction() || !action_->isEnabled()) return;
  // As a press on the item: the menu closes and the item's command runs.
  if (menu_->isVisible()) menu_->hide();
  action_->trigger();
}

QStringList CheckMenuItemAccessible::keyBindingsForAction(const QString&) const {
  return {};
}
