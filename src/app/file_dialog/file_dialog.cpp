#include "file_dialog/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QRegularExpression>

#include "errors/question_box.h"
#include "startup/application.h"

namespace {

FileDialogHook& Hook() {
  static FileDialogHook hook;
  return hook;
}

// Qt's own dialog writes its sizes and dates by the system's locale, English under LANG=C: this
// proxy writes them in Russian, as the dialog's other texts are.
class RussianFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || !index.isValid())
      return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    if (index.column() == kSize && !files->isDir(source))
      return russian.formattedDataSize(files->size(source));
    if (index.column() == kDate)
      return russian.toString(files->lastModified(source), QLocale::ShortFormat);
    return QIdentityProxyModel::data(index, role);
  }

 private:
  static constexpr int kSize = 1;  // QFileSystemModel's columns: name, size, type, date
  static constexpr int kDate = 3;
};

FileChoice RunDialog(QWidget* parent, const FileRequest& request) {
  QFileDialog dialog(parent, request.caption,
                     request.folder.isEmpty() ? QDir::currentPath() : request.folder);
  dialog.setObjectName(QStringLiteral("FileDialog"));
  dialog.setLocale(QLocale(QLocale::Russian, QLocale::Russia));
  // Taken by Qt's own dialog only: a native one has its own model and its own language.
  dialog.setProxyModel(new RussianFileColumns(&dialog));
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilters(request.filters);
  if (!request.filters.isEmpty()) dialog.selectNameFilter(request.filters.first());
  // ChooseFile asks before a file is replaced, about the name with its suffix.
  if (request.save) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {dialog.selectedFiles().first(), dialog.selectedNameFilter()};
}

}  // namespace

QString FilterSuffix(const QString& filter) {
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("\\(\\*\\.([^ )]+)")).match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

QString SavedFileName(const QString& path, const QString& filter, const FileRequest& request) {
  const QString suffix = QFileInfo(path).suffix();
  const QString wanted = FilterSuffix(filter.isEmpty() ? request.filters.value(0) : filter);
  if (wanted.isEmpty()) return path;
  bool known = !suffix.isEmpty();
  if (request.suffixFromFilter) {
    known = false;
    for (const QString& each : request.filters)
      known = known || suffix.compare(FilterSuffix(each), Qt::CaseInsensitive) == 0;
  }
  return known ? path : path + QLatin1Char('.') + wanted;
}

void SetFileDialogHook(FileDialogHook hook) {
  Hook() = std::move(hook);
}

FileChoice ChooseFile(QWidget* parent, const FileRequest& request) {
  FileRequest asked = request;
  for (;;) {
    FileChoice choice = Hook() ? Hook()(parent, asked) : RunDialog(parent, asked);
    if (!request.save || choice.path.isEmpty()) return choice;
    choice.path = SavedFileName(choice.path, choice.filter, request);
    const QFileInfo file(choice.path);
    if (!file.exists() || file.isDir()) return choice;
    if (AskYesNo(parent, ApplicationTitle(),
                 QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(file.fileName())))
      return choice;
    // «Нет»: the dialog again, where it was, with the name it was given.
    asked.folder = file.absolutePath();
    asked.fileName = file.fileName();
    if (!choice.filter.isEmpty()) {
      asked.filters.removeAll(choice.filter);
      asked.filters.prepend(choice.filter);
    }
  }
}
