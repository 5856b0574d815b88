/*
 * Adds a text interface to the general widget answers, reading and changing the line edit
 * directly, so text, cursor and selection have no second copy to keep in step. Offsets count
 * QString's UTF-16 units and the end offset is exclusive. A line edit has one selection at most,
 * so 0 is the only selection index that has effect.
 */
#include "accessibility/read_only_field_accessible.h"

#include <QLineEdit>

ReadOnlyFieldAccessible::ReadOnlyFieldAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {}

QLineEdit* ReadOnlyFieldAccessible::field() const {
  // The cast is unchecked; it holds because the constructor accepts only a QLineEdit.
  return static_cast<QLineEdit*>(widget());
}

void* ReadOnlyFieldAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString ReadOnlyFieldAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return field()->text();
  return QAccessibleWidget::text(t);
}

QAccessible::State ReadOnlyFieldAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // Made editable again later, it says so (without the editing interface of Qt's own).
  state.readOnly = field()->isReadOnly();
  state.editable = !state.readOnly;
  state.selectableText = true;
  return state;
}

void ReadOnlyFieldAccessible::selection(int selectionIndex, int* startOffset,
                                        int* endOffset) const {
  *startOffset = *endOffset = 0;
  // Another index or no selection leaves the empty range 0 to 0 set above.
  if (selectionIndex != 0 || !field()->hasSelectedText()) return;
  *startOffset = field()->selectionStart();
  *endOffset = field()->selectionEnd();
}

int ReadOnlyFieldAccessible::selectionCount() const {
  return field()->hasSelectedText() ? 1 : 0;
}

void ReadOnlyFieldAccessible::addSelection(int startOffset, int endOffset) {
  // With a single selection to hold, adding one replaces the current one.
  setSelection(0, startOffset, endOffset);
}

void ReadOnlyFieldAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) field()->deselect();
}

void ReadOnlyFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  // QLineEdit wants a start and a length: offsets 2 and 5 become start 2, length 3.
  if (selectionIndex == 0) field()->setSelection(startOffset, endOffset - startOffset);
}

int ReadOnlyFieldAccessible::cursorPosition() const {
  return field()->cursorPosition();
}

void ReadOnlyFieldAccessible::setCursorPosition(int position) {
  field()->setCursorPosition(position);
}

QString ReadOnlyFieldAccessible::text(int startOffset, int endOffset) const {
  // Without this, offsets 5 and 2 would give mid() a length of -3, and a negative length returns
  // the rest of the text.
  if (startOffset > endOffset) return {};
  return field()->text().mid(startOffset, endOffset - startOffset);
}

int ReadOnlyFieldAccessible::characterCount() const {
  return static_cast<int>(field()->text().size());
}

QRect ReadOnlyFieldAccessible::characterRect(int) const {
  return {};  // not known outside Qt's own line edit; a screen reader asks it rarely
}

int ReadOnlyFieldAccessible::offsetAtPoint(const QPoint&) const {
  // No position is resolved to a character; -1 says there is none.
  return -1;
}

void ReadOnlyFieldAccessible::scrollToSubstring(int, int) {}

QString ReadOnlyFieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = offset;
  return {};
}
