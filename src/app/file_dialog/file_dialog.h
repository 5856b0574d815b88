#pragma once
// The file dialogs of the processing commands: a modal dialog in Russian that starts in the given
// folder or the working directory. Tests put a hook in the dialog's place that names the file at
// once.
//
// A save gets its file's name whole from ChooseFile: the chosen type's suffix added where the name
// lacks it, then, when that file exists, the question whether to replace it, asked by ChooseFile
// itself and not by the dialog. A native dialog (the GTK platform theme's, for one) asks about the
// name as typed, before Qt adds the suffix: it would say nothing about «имя.csv» typed as «имя».
// So every save asks once, about the very file that is then written, whichever dialog was shown;
// «Нет» opens the dialog again.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

struct FileRequest {
  bool save = false;    // a file to write or to read
  QString caption;      // the dialog's title
  QStringList filters;  // "Отчёт (*.html)", ...; the first is selected
  QString fileName;     // the name proposed in the dialog, or empty
  QString folder;       // where the dialog starts; empty: the working directory
  // A save: the name gets the chosen filter's suffix when its own is none of the filters' (a file's
  // type follows its suffix: «рис.v2» saved as PNG is «рис.v2.png»); otherwise only a name
  // without any suffix gets it («итог» is «итог.csv», «итог.txt» stays).
  bool suffixFromFilter = false;
};

struct FileChoice {
  QString path;    // empty: the dialog was cancelled
  QString filter;  // the filter selected when the file was chosen
};

using FileDialogHook = std::function<FileChoice(QWidget* parent, const FileRequest& request)>;

// Replaces the dialog with `hook` (an empty hook brings the dialog back). The name's suffix and
// the question before replacing a file follow the hook's answer as they follow the dialog's.
void SetFileDialogHook(FileDialogHook hook);

// Shows the dialog, or asks the hook; for a save, the file's full name after the question.
FileChoice ChooseFile(QWidget* parent, const FileRequest& request);

// The suffix of a filter's first pattern: "Таблица CSV (*.csv)" -> "csv"; empty for "(*)".
QString FilterSuffix(const QString& filter);

// The name a save writes for the dialog's answer `path` with `filter` chosen (see FileRequest).
QString SavedFileName(const QString& path, const QString& filter, const FileRequest& request);
