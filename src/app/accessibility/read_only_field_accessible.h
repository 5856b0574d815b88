#pragma once
// A line edit of the bench as a screen reader should see it: a read-only one (the grid's result
// cells) read-only and not editable, whose text can be read and selected but not changed (Qt's own
// interface reports every line edit editable); an editable one editable through the interface too.
// Either way its text is one run of attributes from its first character to its last: Qt's own
// interface gives every character a run of its own that ends where it starts, and Orca, which
// speaks a field run by run, then leaves out the last character ("0," for "0,1").

#include <QAccessibleWidget>

class QLineEdit;

class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
 public:
  explicit FieldAccessible(QLineEdit* field);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;

  // QAccessibleTextInterface: the field's text, its cursor and its selection.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // QAccessibleEditableTextInterface: changes the text as typing would, unless read-only.
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 private:
  QLineEdit* field() const;
};
