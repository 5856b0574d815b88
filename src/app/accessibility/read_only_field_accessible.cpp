#include "accessibility/read_only_field_accessible.h"

#include <QLineEdit>

FieldAccessible::FieldAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {}

QLineEdit* FieldAccessible::field() const {
  return static_cast<QLineEdit*>(widget());
}

void* FieldAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface && !field()->isReadOnly())
    return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString FieldAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return field()->text();
  return QAccessibleWidget::text(t);
}

QAccessible::State FieldAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // Made editable again later, it says so (without the editing interface of Qt's own).
  state.readOnly = field()->isReadOnly();
  state.editable = !state.readOnly;
  state.selectableText = true;
  return state;
}

void FieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  if (selectionIndex != 0 || !field()->hasSelectedText()) return;
  *startOffset = field()->selectionStart();
  *endOffset = field()->selectionEnd();
}

int FieldAccessible::selectionCount() const {
  return field()->hasSelectedText() ? 1 : 0;
}

void FieldAccessible::addSelection(int startOffset, int endOffset) {
  setSelection(0, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) field()->deselect();
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex == 0) field()->setSelection(startOffset, endOffset - startOffset);
}

int FieldAccessible::cursorPosition() const {
  return field()->cursorPosition();
}

void FieldAccessible::setCursorPosition(int position) {
  field()->setCursorPosition(position);
}

QString FieldAccessible::text(int startOffset, int endOffset) const {
  if (startOffset > endOffset) return {};
  return field()->text().mid(startOffset, endOffset - startOffset);
}

int FieldAccessible::characterCount() const {
  return static_cast<int>(field()->text().size());
}

QRect FieldAccessible::characterRect(int) const {
  return {};  // not known outside Qt's own line edit; a screen reader asks it rarely
}

int FieldAccessible::offsetAtPoint(const QPoint&) const {
  return -1;
}

void FieldAccessible::scrollToSubstring(int, int) {}

QString FieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  (void)offset;
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

void FieldAccessible::deleteText(int startOffset, int endOffset) {
  replaceText(startOffset, endOffset, QString());
}

void FieldAccessible::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  if (field()->isReadOnly()) return;
  const int size = characterCount();
  startOffset = qBound(0, startOffset, size);
  endOffset = qBound(startOffset, endOffset, size);
  field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
  field()->setCursorPosition(startOffset + static_cast<int>(text.size()));
}
