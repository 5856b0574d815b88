/*
 * Takes a table from a window to a file: SaveTableClick asks for the path, SaveProcessingFile
 * hands the bytes and the source reports to the core's SaveOutputFile, and a reason that comes
 * back goes to ShowNotSaved.
 */
#include "results/processing_save.h"

#include <QFile>
#include <QFileInfo>
#include <vector>

#include "errors/error_box.h"
#include "file_dialog/file_dialog.h"
#include "files/output_file.h"
#include "startup/application.h"
#include "system/core_path.h"

QString SaveProcessingFile(const QString& path, const QByteArray& bytes,
                           const QStringList& sources) {
  std::vector<std::string> inputs;
  for (const QString& source : sources) inputs.push_back(CorePath(source));
  // The view carries the length, so zero bytes do not cut the content short. It only points into
  // `bytes`, which lives until the call returns.
  return QString::fromStdString(oberbeck::results::SaveOutputFile(
      CorePath(path), std::string_view(bytes.constData(), bytes.size()), inputs));
}

void ShowNotSaved(QWidget* parent, const QString& path, const QString& reason) {
  ShowErrorBox(parent, ApplicationTitle(),
               QString::fromStdString(oberbeck::results::NotSavedMessage(
                   QFileInfo(path).fileName().toStdString(), reason.toStdString())));
}

void SaveTableClick(QWidget* window, const QString& fileName, const QString& folder,
                    const QStringList& sources, const std::function<std::string()>& csv) {
  FileRequest request;
  request.save = true;
  request.caption = QStringLiteral("Сохранить таблицу");
  request.filters = {QStringLiteral("Таблица CSV (*.csv)")};
  request.fileName = fileName;
  request.folder = folder;
  const FileChoice choice = ChooseFile(window, request);
  if (choice.path.isEmpty()) return;
  // csv() runs only once a path is chosen, so a cancelled dialog builds no table. An empty reason
  // means that the file was written.
  const QString reason = SaveProcessingFile(choice.path, QByteArray::fromStdString(csv()), sources);
  if (!reason.isEmpty()) ShowNotSaved(window, choice.path, reason);
}
