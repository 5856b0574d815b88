#pragma once
// The processing's saves, one path for all of them: the report window's CSV and page, the group's
// CSV. Each knows the reports its results come from, and none of them is ever replaced.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

class QWidget;

// Writes `bytes` to `path` all or nothing (results/output_file.h), refusing each of `sources`
// under any of its names. Returns an empty string, or the reason in Russian.
QString SaveProcessingFile(const QString& path, const QByteArray& bytes,
                           const QStringList& sources);

// The error box «Файл «<name>» не сохранён: <reason>.»
void ShowNotSaved(QWidget* parent, const QString& path, const QString& reason);

// The command «Сохранить таблицу…»: the file dialog, starting in `folder` (or the working
// directory) with `fileName` proposed, then the CSV that `csv` gives written there (never over one
// of `sources`), or an error box.
void SaveTableClick(QWidget* window, const QString& fileName, const QString& folder,
                    const QStringList& sources, const std::function<std::string()>& csv);
