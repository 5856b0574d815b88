#include "platform/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>

namespace {

TFileDialogHook& Hook() {
  static TFileDialogHook hook;
  return hook;
}

// The suffix of a filter's first pattern: "Таблица CSV (*.csv)" -> "csv"; empty for "(*)".
QString FilterSuffix(const QString& filter) {
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("\\(\\*\\.([^ )]+)")).match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

}  // namespace

void SetFileDialogHook(TFileDialogHook hook) {
  Hook() = std::move(hook);
}

TFileChoice ChooseFile(QWidget* parent, const TFileRequest& request) {
  if (Hook()) return Hook()(parent, request);
  QFileDialog dialog(parent, request.caption, QDir::currentPath());
  dialog.setObjectName(QStringLiteral("FileDialog"));
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(request.filters);
  if (!request.filters.isEmpty()) dialog.selectNameFilter(request.filters.first());
  if (request.save) {
    // A name typed without a suffix gets the chosen type's before the dialog asks whether to
    // replace an existing file, so that the question is about the file that is then written.
    dialog.setDefaultSuffix(FilterSuffix(dialog.selectedNameFilter()));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& filter) { dialog.setDefaultSuffix(FilterSuffix(filter)); });
  }
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {dialog.selectedFiles().first(), dialog.selectedNameFilter()};
}
