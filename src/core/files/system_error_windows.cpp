// The Windows table of system errors: GetLastError() codes, worded as the POSIX table words the
// same faults.
#include <windows.h>

#include <string>

#include "files/system_error.h"

namespace oberbeck {

std::string SystemErrorReason(int error) {
  switch (static_cast<DWORD>(error)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:  // a missing folder, as POSIX's ENOENT
      return "нет такого файла или папки";
    case ERROR_DIRECTORY:  // a path through a file
      return "путь не найден";
    case ERROR_ACCESS_DENIED:
      return "нет доступа";
    case ERROR_WRITE_PROTECT:
      return "диск только для чтения";
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
      return "на диске нет места";
    case ERROR_FILE_TOO_LARGE:
      return "файл слишком велик";
    case ERROR_FILENAME_EXCED_RANGE:
      return "слишком длинное имя";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return "недопустимое имя файла";
    case ERROR_CANT_RESOLVE_FILENAME:
      return "слишком много символических ссылок";
    case ERROR_TOO_MANY_OPEN_FILES:
      return "открыто слишком много файлов";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "файл занят другой программой";
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return "канал закрыт";
    case ERROR_IO_DEVICE:
    case ERROR_CRC:
    case ERROR_GEN_FAILURE:
      return "ошибка ввода-вывода";
    default:
      return "системная ошибка " + std::to_string(error);
  }
}

// The standard library gives the system's own codes in its system category, and errno values
// (std::errc) in the generic one: these are worded through the system's code for the same fault.
std::string SystemErrorReason(const std::error_code& error) {
  if (error.category() == std::system_category()) return SystemErrorReason(error.value());
  const std::error_condition fault = error.default_error_condition();
  const auto is = [&fault](std::errc e) { return fault == std::make_error_condition(e); };
  if (is(std::errc::no_such_file_or_directory)) return SystemErrorReason(ERROR_FILE_NOT_FOUND);
  if (is(std::errc::not_a_directory)) return SystemErrorReason(ERROR_DIRECTORY);
  if (is(std::errc::permission_denied) || is(std::errc::operation_not_permitted))
    return SystemErrorReason(ERROR_ACCESS_DENIED);
  if (is(std::errc::too_many_files_open) || is(std::errc::too_many_files_open_in_system))
    return SystemErrorReason(ERROR_TOO_MANY_OPEN_FILES);
  if (is(std::errc::filename_too_long)) return SystemErrorReason(ERROR_FILENAME_EXCED_RANGE);
  if (is(std::errc::io_error)) return SystemErrorReason(ERROR_IO_DEVICE);
  return "системная ошибка " + std::to_string(error.value());
}

}  // namespace oberbeck
