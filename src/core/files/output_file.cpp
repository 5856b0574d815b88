#include "results/output_file.h"

#include "numbers/errors.h"
#include "report/report_file.h"
#include "results/output_target.h"

namespace oberbeck::results {

namespace {

// The Russian reason for an error code of SaveFileAtomically: its Windows-style codes, or a
// system error code passed on.
std::string SaveErrorReason(int code) {
  switch (code) {
    case 2:
      return "файл исчез во время записи";
    case 3:
      return "папка не найдена или имя файла недопустимо";
    case 4:
      return "открыто слишком много файлов";
    case 5:
      return "нет права записи в эту папку";
    case 29:
      return "ошибка записи на диск";
    case 32:
      return "файл занят";
    case 112:
      return "на диске нет места";
    default:
      return SystemErrorReason(code);
  }
}

}  // namespace

std::string SaveOutputFile(const std::string& path, std::string_view bytes,
                           const std::string& input) {
  if (path.empty()) return "не указано имя файла";
  const OutputTarget target = InspectOutput(path, input);
  if (target.error != 0) return SystemErrorReason(target.error);
  switch (target.kind) {
    case OutputTarget::Kind::Directory:
      return "это папка, а не файл";
    case OutputTarget::Kind::Other:
      return "это не обычный файл, а устройство или канал";
    case OutputTarget::Kind::Regular:
      if (target.sameAsInput) return "это сам отчёт, из которого взяты отсчёты";
      if (target.readOnly) return "файл только для чтения";
      break;
    case OutputTarget::Kind::Missing:
      break;
  }
  try {
    SaveFileAtomically(target.path, bytes);
  } catch (const EInOutError& error) {
    return SaveErrorReason(error.errorCode());
  }
  return {};
}

std::string SaveOutputFile(const std::string& path, std::string_view bytes,
                           const std::vector<std::string>& inputs) {
  if (inputs.size() == 1) return SaveOutputFile(path, bytes, inputs.front());
  for (const std::string& input : inputs) {
    if (!path.empty() && InspectOutput(path, input).sameAsInput)
      return "это один из отчётов, из которых взяты отсчёты";
  }
  return SaveOutputFile(path, bytes);
}

std::string NotSavedMessage(const std::string& name, const std::string& reason) {
  return "Файл «" + name + "» не сохранён: " + reason + ".";
}

}  // namespace oberbeck::results
