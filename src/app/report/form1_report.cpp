// The popup menu's command: both measurement tables saved as "Результаты измерений.html" in the
// working directory. A failed save throws EInOutError to the application's default error box; a
// successful one shows nothing. Only the controls' texts are read: no run state changes.
#include <QLineEdit>

#include "accessibility/accessibility.h"
#include "files/report_file.h"
#include "report/report.h"
#include "shell/form1.h"

namespace {

std::string TextOf(const QLineEdit* edit) {
  return edit->text().toStdString();
}

void SetTextOf(QLineEdit* edit, const std::string& text) {
  const QString value = QString::fromStdString(text);
  if (edit->text() != value) edit->setText(value);
}

}  // namespace

oberbeck::ReportTexts TForm1::GridTexts() const {
  oberbeck::ReportTexts texts;
  for (int row = 1; row <= oberbeck::kRows; ++row) {
    texts.Param[row - 1] = TextOf(ParamEdit[row]);
    for (int col = 1; col <= oberbeck::kMeasurements; ++col) {
      texts.Cell[row - 1][col - 1] = TextOf(tab_t[row][col]);
    }
  }
  texts.Hfield = TextOf(Edit61);
  texts.Mfield = TextOf(Edit8);
  texts.Rfield = TextOf(Edit9);
  return texts;
}

void TForm1::SetGridTexts(const oberbeck::ReportTexts& texts) {
  for (int row = 1; row <= oberbeck::kRows; ++row) {
    SetTextOf(ParamEdit[row], texts.Param[row - 1]);
    for (int col = 1; col <= oberbeck::kMeasurements; ++col) {
      SetTextOf(tab_t[row][col], texts.Cell[row - 1][col - 1]);
    }
  }
  SetTextOf(Edit61, texts.Hfield);
  SetTextOf(Edit8, texts.Mfield);
  SetTextOf(Edit9, texts.Rfield);
}

void TForm1::N1Click() {
  const oberbeck::ReportTexts texts = GridTexts();
  oberbeck::SaveFileAtomically(oberbeck::kReportFileName, oberbeck::ReportBytes(texts));
  savedTexts_ = texts;  // only a save that succeeded keeps the readings safe
  // The eye sees no sign of a save; a screen reader says it.
  Announce(this,
           QStringLiteral("Файл «%1» записан").arg(QString::fromUtf8(oberbeck::kReportFileName)),
           kAfterFocusMs);
}
