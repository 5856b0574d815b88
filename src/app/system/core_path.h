#pragma once
// A file name as the core takes it: UTF-8 on every platform. (QFile::encodeName gives the local
// 8-bit encoding, which is the ANSI code page on Windows and would mangle a Cyrillic path.)

#include <QString>
#include <string>

inline std::string CorePath(const QString& path) {
  return path.toStdString();
}
