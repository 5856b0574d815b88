/*
 * Turns an output path and its bytes into a finished save or a Russian reason. InspectOutput first
 * resolves and judges the path, and a refusal returns before SaveFileAtomically runs; an
 * ESaveFailed from that save becomes a reason too. The form for several reports compares the path
 * with each, then hands over to the single form.
 */
#include "files/output_file.h"

#include "files/output_target.h"
#include "files/report_file.h"
#include "files/system_error.h"

namespace oberbeck::results {

namespace {

// The Russian reason for a failed save: the save's own judgement where the system's error alone
// would mislead, otherwise the system's error.
std::string SaveErrorReason(const ESaveFailed& error) {
  switch (error.errorCode()) {
    case io_error::kFileNotFound:
      return "файл исчез во время записи";
    case io_error::kPathNotFound:
      return "папка не найдена или имя файла недопустимо";
    default:
      return SystemErrorReason(error.systemError());
  }
}

}  // namespace

std::string SaveOutputFile(const std::string& path, std::string_view bytes,
                           const std::string& input) {
  if (path.empty()) return "не указано имя файла";
  const OutputTarget target = InspectOutput(path, input);
  // Must come before the switch: an error leaves the kind at Missing, which would go on to the
  // save.
  if (target.error != 0) return SystemErrorReason(target.error);
  switch (target.kind) {
    case OutputTarget::Kind::Directory:
      return "это папка, а не файл";
    case OutputTarget::Kind::Other:
      return "это не обычный файл, а устройство или канал";
    case OutputTarget::Kind::Regular:
      // Tested before readOnly, so a write-protected report is still named as the report.
      if (target.sameAsInput) return "это сам отчёт, из которого взяты отсчёты";
      if (target.readOnly) return "файл только для чтения";
      break;
    case OutputTarget::Kind::Missing:
      break;
  }
  try {
    SaveFileAtomically(target.path, bytes);
  } catch (const ESaveFailed& error) {
    return SaveErrorReason(error);
  }
  return {};
}

std::string SaveOutputFile(const std::string& path, std::string_view bytes,
                           const std::vector<std::string>& inputs) {
  if (inputs.size() == 1) return SaveOutputFile(path, bytes, inputs.front());
  for (const std::string& input : inputs) {
    // InspectOutput compares with one input per call; an empty path is left for the last call to
    // refuse.
    if (!path.empty() && InspectOutput(path, input).sameAsInput)
      return "это один из отчётов, из которых взяты отсчёты";
  }
  return SaveOutputFile(path, bytes);
}

// Adds the closing full stop, so a reason comes without one.
std::string NotSavedMessage(const std::string& name, const std::string& reason) {
  return "Файл «" + name + "» не сохранён: " + reason + ".";
}

}  // namespace oberbeck::results
