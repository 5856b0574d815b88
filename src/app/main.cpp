// Лабораторная работа №1.3: the program's entry. Sets the title, creates the main window and then
// the hidden confirmation dialog, shows the window centred and runs until it is closed.

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/application.h"
#include "platform/pictures.h"
#include "platform/window_position.h"
#include "shell/form1.h"
#include "tables/write_ok.h"

namespace {

constexpr const char* kNoDisplay =
    "Лабораторная работа №1.3: нужен графический сеанс рабочего стола; без него запустите "
    "программу через xvfb-run.\n";

// A display that is named but cannot be reached makes the platform give up with a fatal message,
// which would abort with a core dump: say what is needed and exit instead.
QtMessageHandler previousHandler = nullptr;

void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  if (type == QtFatalMsg) {
    std::fputs(kNoDisplay, stderr);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  }
  if (previousHandler != nullptr) previousHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  if (!DisplayAvailable()) {
    std::fputs(kNoDisplay, stderr);
    return EXIT_FAILURE;
  }

  previousHandler = qInstallMessageHandler(StartupMessageHandler);
  TApplication application(argc, argv);
  qInstallMessageHandler(previousHandler);
  application.setWindowIcon(ApplicationIcon());

  auto form = std::make_unique<TForm1>();
  WriteOK = new TWriteOK(Form1);  // hidden until a result is offered; owned by the main window
  ShowCentred(form.get());
  const int result = application.exec();

  form.reset();
  WriteOK = nullptr;
  return result == 0 ? EXIT_SUCCESS : result;
}
