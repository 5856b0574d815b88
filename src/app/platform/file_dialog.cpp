#include "platform/file_dialog.h"

#include <QDir>
#include <QFileDialog>

namespace {

TFileDialogHook& Hook() {
  static TFileDialogHook hook;
  return hook;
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
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {dialog.selectedFiles().first(), dialog.selectedNameFilter()};
}
