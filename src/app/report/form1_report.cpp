// The popup menu's command: both measurement tables saved as "Результаты измерений.html" in the
// working directory. A failed save throws EInOutError to the application's default error box; a
// successful one shows nothing. Only the grid's texts are read: no run state changes.

#include "accessibility/accessibility.h"
#include "files/report_file.h"
#include "report/report.h"
#include "shell/form1.h"

void TForm1::N1Click() {
  oberbeck::SaveFileAtomically(oberbeck::kReportFileName, oberbeck::ReportBytes(Grid.Texts()));
  Grid.MarkSaved();  // only a save that succeeded keeps the readings safe
  // The eye sees no sign of a save; a screen reader says it.
  Announce(this,
           QStringLiteral("Файл «%1» записан").arg(QString::fromUtf8(oberbeck::kReportFileName)),
           kAfterFocusMs);
}
