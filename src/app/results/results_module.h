#pragma once
// The processing window lives in a module of its own, liboberbeck_results.so: it alone links Qt
// Charts (with Qt OpenGL and Qt OpenGL Widgets) and Qt Svg, four libraries that the bench would
// otherwise load at every start without needing them for its window. The program loads the module
// the first time a processing window is opened. The module borrows the program's platform
// functions (the error box, the file dialog with its test hook, the bench's font and icon), so both
// share one of each.

#include <QIcon>
#include <QString>
#include <functional>

#include "platform/file_dialog.h"
#include "report/report.h"

class QWidget;

// Where the processing window reads its texts: the main window's grid, or a report read from a
// file.
using TResultsSource = std::function<oberbeck::ReportTexts()>;

// Makes a processing window (TResultsWindow) showing `source`; `subtitle` says where it comes from.
using TResultsWindowMaker = QWidget* (*)(TResultsSource source, const QString& subtitle,
                                         QWidget* parent);

// The program's functions the window uses.
struct TResultsServices {
  QString (*applicationTitle)();
  void (*showErrorBox)(QWidget* parent, const QString& caption, const QString& text);
  TFileChoice (*chooseFile)(QWidget* parent, const TFileRequest& request);
  QString (*benchFontFamily)();
  QIcon (*applicationIcon)();
};

// The module's one entry, looked up by this name: takes the program's services (kept for the
// module's lifetime) and gives the maker.
#define OBERBECK_RESULTS_ENTRY "oberbeck_results_module"
using TResultsEntry = TResultsWindowMaker (*)(const TResultsServices* services);

// The program's side. Makes a processing window, loading the module the first time; throws
// oberbeck::Exception with the reason in Russian when the module cannot be loaded.
QWidget* NewResultsWindow(TResultsSource source, const QString& subtitle,
                          QWidget* parent = nullptr);

// Makes the windows with `maker` instead of the module's (for programs that link the window).
void UseResultsWindowMaker(TResultsWindowMaker maker);
