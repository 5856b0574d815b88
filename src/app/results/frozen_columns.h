#pragma once
// The first columns of a table kept in view while it scrolls sideways: a second view of the same
// model over the table's left edge, showing only those columns, with the table's selection, its
// vertical scrolling, its column widths and its sorting (the frozen columns in Qt's examples).

class QTableView;

// Keeps columns 0 .. count - 1 of `view` in view; the overlay is a child of `view` and follows it.
// Returns the overlay (for tests).
QTableView* FreezeFirstColumns(QTableView* view, int count);
