// The POSIX table of system errors: errno values.

#include <cerrno>
#include <string>

#include "files/system_error.h"

namespace oberbeck {

std::string SystemErrorReason(int error) {
  switch (error) {
    case ENOENT:
      return "нет такого файла или папки";
    case ENOTDIR:
      return "путь не найден";
    case EACCES:
    case EPERM:
      return "нет доступа";
    case EISDIR:
      return "это папка, а не файл";
    case EROFS:
      return "диск только для чтения";
    case ENOSPC:
    case EDQUOT:
      return "на диске нет места";
    case EFBIG:
      return "файл слишком велик";
    case ENAMETOOLONG:
      return "слишком длинное имя";
    case ELOOP:
      return "слишком много символических ссылок";
    case EMFILE:
    case ENFILE:
      return "открыто слишком много файлов";
    case EBUSY:
    case ETXTBSY:
      return "файл занят другой программой";
    case EPIPE:
      return "канал закрыт";
    case EIO:
      return "ошибка ввода-вывода";
    default:
      return "системная ошибка " + std::to_string(error);
  }
}

// The standard library's codes here are errno values, whether of the system's category or of the
// generic one.
std::string SystemErrorReason(const std::error_code& error) {
  return SystemErrorReason(error.value());
}

}  // namespace oberbeck
