// The processing module's entry, and the program's platform functions as the module's window calls
// them: each goes to the program's own, so that there is one error box (with its descriptors kept
// in reserve), one file dialog hook, one font and one icon. Built into the module only.

#include "platform/application.h"
#include "platform/error_box.h"
#include "platform/file_dialog.h"
#include "platform/look.h"
#include "platform/pictures.h"
#include "results/results_module.h"
#include "results/results_window.h"

namespace {

const TResultsServices* program = nullptr;

}  // namespace

QString ApplicationTitle() {
  return program->applicationTitle();
}

void ShowErrorBox(QWidget* parent, const QString& caption, const QString& text) {
  program->showErrorBox(parent, caption, text);
}

TFileChoice ChooseFile(QWidget* parent, const TFileRequest& request) {
  return program->chooseFile(parent, request);
}

QString BenchFontFamily() {
  return program->benchFontFamily();
}

QIcon ApplicationIcon() {
  return program->applicationIcon();
}

extern "C" Q_DECL_EXPORT TResultsWindowMaker
oberbeck_results_module(const TResultsServices* services) {
  program = services;
  return MakeResultsWindow;
}
