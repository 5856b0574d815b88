#pragma once
// Qt's own texts (the fields' context menus, the texts of Qt's standard dialogs) in Russian, like
// the rest of the program, whatever the system's locale: Qt's Russian translation of its base
// module is loaded by name, not chosen by the locale (under LANG=C a locale-based load finds
// nothing). The base file itself, not the small umbrella file that only names other files.

#include <QString>
#include <memory>

class QTranslator;

// Qt's directory of translations.
QString QtTranslationsPath();

// Qt's Russian base translation from `directory`, or null when the file is missing or unreadable.
std::unique_ptr<QTranslator> LoadQtTranslation(const QString& directory = QtTranslationsPath());

// Loads the translation and installs it in the application, which owns it from then on. Without
// the file Qt's texts stay English and nothing else changes. Returns whether it was installed.
bool InstallQtTranslation();
