/*
 * Makes processing windows through a function pointer filled on first use from a library loaded at
 * run time. The first request tries two paths, resolves the library's entry, passes it the
 * program's services and caches the maker it returns; later requests call that maker directly.
 * Setting a non-null maker beforehand skips the search.
 */
#include "results/results_module.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include "numbers/errors.h"
#include "platform/application.h"
#include "platform/error_box.h"
#include "platform/look.h"
#include "platform/pictures.h"

#ifndef OBERBECK_RESULTS_MODULE_DIR
#define OBERBECK_RESULTS_MODULE_DIR "."
#endif
// The module's file name on this platform (liboberbeck_results.so on Linux).
#ifndef OBERBECK_RESULTS_MODULE_FILE
#define OBERBECK_RESULTS_MODULE_FILE "liboberbeck_results.so"
#endif

namespace {

TResultsWindowMaker maker = nullptr;

// Static, because the module keeps this address; the initialisers follow the field order of
// TResultsServices.
const TResultsServices services{ApplicationTitle, ShowErrorBox, ChooseFile, BenchFontFamily,
                                ApplicationIcon};

// The module beside the program (its build directory), then where the program installs it.
QStringList ModulePaths() {
  const QString name = QStringLiteral(OBERBECK_RESULTS_MODULE_FILE);
  const QString dir = QCoreApplication::applicationDirPath();
  return {dir + QLatin1Char('/') + name,
          dir + QStringLiteral("/" OBERBECK_RESULTS_MODULE_DIR "/") + name};
}

TResultsWindowMaker LoadModule() {
  QString reason = QStringLiteral("файл не найден");
  for (const QString& path : ModulePaths()) {
    // A missing file leaves the reason alone, so a load error from the first path survives when
    // the second does not exist.
    if (!QFileInfo::exists(path)) continue;
    QLibrary module(path);
    if (!module.load()) {
      reason = module.errorString();
      continue;
    }
    if (auto entry = reinterpret_cast<TResultsEntry>(module.resolve(OBERBECK_RESULTS_ENTRY)))
      return entry(&services);  // the module stays loaded until the program ends
    // Read before unload(), which can replace the error text.
    reason = module.errorString();
    module.unload();
  }
  throw oberbeck::Exception(
      QStringLiteral("Окно обработки результатов не открывается: модуль %1 не загружен (%2). "
                     "Переустановите программу")
          .arg(QStringLiteral(OBERBECK_RESULTS_MODULE_FILE), reason)
          .toStdString());
}

}  // namespace

QWidget* NewResultsWindow(TResultsSource source, const QString& subtitle, QWidget* parent) {
  // If LoadModule throws, maker stays null and the next call searches again.
  if (maker == nullptr) maker = LoadModule();
  return maker(std::move(source), subtitle, parent);
}

void UseResultsWindowMaker(TResultsWindowMaker linked) {
  maker = linked;
}
