#pragma once
// The file dialogs of the processing commands: a modal dialog that starts in the working directory,
// in Russian. Tests put a hook in the dialog's place that names the file at once.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

struct TFileRequest {
  bool save = false;    // a file to write (the dialog adds the chosen filter's suffix to a name
                        // without one, then asks before replacing a file) or to read
  QString caption;      // the dialog's title
  QStringList filters;  // "Отчёт (*.html)", ...; the first is selected
  QString fileName;     // the name proposed in the dialog, or empty
};

struct TFileChoice {
  QString path;    // empty: the dialog was cancelled
  QString filter;  // the filter selected when the file was chosen
};

using TFileDialogHook = std::function<TFileChoice(QWidget* parent, const TFileRequest& request)>;

// Replaces the dialog with `hook` (an empty hook brings the dialog back).
void SetFileDialogHook(TFileDialogHook hook);

// Shows the dialog, starting in QDir::currentPath(), or asks the hook.
TFileChoice ChooseFile(QWidget* parent, const TFileRequest& request);
