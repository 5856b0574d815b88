/*
 * Loads a translation file into a translator and, once the application object exists, installs it
 * there; a failed step returns before anything is installed.
 */
#include "startup/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString QtTranslationsPath() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

std::unique_ptr<QTranslator> LoadQtTranslation(const QString& directory) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(QStringLiteral("qtbase_ru"), directory)) return nullptr;
  return translator;
}

bool InstallQtTranslation() {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return false;
  std::unique_ptr<QTranslator> translator = LoadQtTranslation();
  if (translator == nullptr) return false;
  // installTranslator takes no ownership: this parent deletes the translator once release() has
  // let it go.
  translator->setParent(application);
  QCoreApplication::installTranslator(translator.release());
  return true;
}
