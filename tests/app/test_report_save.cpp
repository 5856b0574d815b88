// The popup menu's command through the real main window: the page it saves in the working
// directory, the error box of a failed save, and a save in the middle of a run.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "report/report.h"
#include "report_save_support.h"
#include "run_test_support.h"
#include "system/descriptor_reserve.h"
#include "toolkit/ttimer.h"

using runtest::CloseNextBox;

namespace {

QString StateText() {
  const oberbeck::SimulationState& s = Form1->State;
  return QString::asprintf("%d %.17g %.17g %.17g %.17g %.17g %.17g", s.Running, s.WeightDist,
                           s.LoadMass, s.WeightInertia, s.AngAccel, s.LoadPath, s.ClockTime);
}

}  // namespace

class TestReportSave : public QObject {
  Q_OBJECT

 private slots:
  void savedPageHoldsTheWindowTexts();
  void failedSaveShowsTheErrorBox();
  void savingDuringARunChangesNothing();
  void spareDescriptorsNest();
};

// Every field and cell goes to the page as the core lays it out; a successful save shows nothing.
void TestReportSave::savedPageHoldsTheWindowTexts() {
  WorkingDirectory cwd;
  oberbeck::ReportTexts expected;
  for (int i = 1; i <= oberbeck::kRows; ++i) {
    const QString param = i == 3 ? QStringLiteral("a<b & \"c\"") : QStringLiteral("0,%1").arg(i);
    Form1->ParamEdit[i]->setText(param);
    expected.Param[i - 1] = param.toStdString();
    for (int j = 1; j <= oberbeck::kMeasurements; ++j) {
      const QString cell =
          i == 7 && j == 2 ? QStringLiteral("Ёлка 😀 中") : QStringLiteral("%1,%2").arg(i).arg(j);
      Form1->tab_t[i][j]->setText(cell);
      expected.Cell[i - 1][j - 1] = cell.toStdString();
    }
  }
  Form1->Edit61->setText(QStringLiteral("0,40"));
  Form1->Edit8->setText(QStringLiteral("0,050"));
  Form1->Edit9->setText(QStringLiteral("0,17 м"));
  expected.Hfield = "0,40";
  expected.Mfield = "0,050";
  expected.Rfield = "0,17 м";

  auto box = std::make_shared<runtest::ModalSeen>();
  runtest::AnswerModal(
      box, [](QWidget* w) { return w != WriteOK; },
      [](QWidget* w) { runtest::PressButton(w, QStringLiteral("OK")); });
  ChooseSave();
  // The report appears by its rename, the save's last step that can fail: no box can follow.
  QTRY_VERIFY(QFile::exists(cwd.file()));
  QVERIFY(!box->seen);
  runtest::CancelPendingAnswers();  // so that it cannot take the next test's box

  const QByteArray page = ReadAll(cwd.file());
  QCOMPARE(page, QByteArray::fromStdString(oberbeck::ReportBytes(expected)));
  QCOMPARE(page.count("\r\n"), 106);
  QVERIFY(page.contains("  <td>r<sub>3</sub> = a&lt;b &amp; &quot;c&quot; \xEC\r\n"));
  QVERIFY(page.contains("  <td><center>\xA8\xEB\xEA\xE0 &#128512; &#20013;\r\n"));
  QCOMPARE(QDir(cwd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
           QStringList{kFileName});
}

// The default error box names the failure with a full stop; the earlier read-only page stays as it
// was. (A removed working directory and no descriptor free: test_report_save_posix.cpp.)
void TestReportSave::failedSaveShowsTheErrorBox() {
  WorkingDirectory cwd;
  const QByteArray previous("an earlier page\r\n");
  QFile file(cwd.file());
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(previous);
  file.close();
  QVERIFY(QFile::setPermissions(cwd.file(), QFile::ReadOwner));

  const auto box = CloseNextBox();
  ChooseSave();
  QTRY_VERIFY(box->seen);
  QCOMPARE(box->title, QStringLiteral("Лабораторная работа №1.3"));
  QCOMPARE(box->text, QStringLiteral("File access denied."));
  QCOMPARE(ReadAll(cwd.file()), previous);
  QCOMPARE(QDir(cwd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
           QStringList{kFileName});
  QFile::setPermissions(cwd.file(), QFile::ReadOwner | QFile::WriteOwner);
}

// A save in the middle of a run reads the texts only: the run, its stopwatch and timers go on.
void TestReportSave::savingDuringARunChangesNothing() {
  WorkingDirectory cwd;
  Form1->ParamEdit[1]->setText(QStringLiteral("0,1"));
  Form1->Edit8->setText(QStringLiteral("0,050"));
  Form1->Edit61->setText(QStringLiteral("0,40"));
  QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
  QVERIFY(Form1->State.Running);
  while (Form1->State.ClockTime < 0.995) Form1->Timer1Timer();

  const QString state = StateText();
  const QString clock = Form1->Label2->text();
  const int loadPos = Form1->Oberbek->GetLoadPos();
  Form1->N1Click();
  QCOMPARE(StateText(), state);
  QCOMPARE(Form1->Label2->text(), clock);
  QCOMPARE(Form1->Oberbek->GetLoadPos(), loadPos);
  QVERIFY(Form1->Timer1->Enabled());
  QVERIFY(!Form1->Timer2->Enabled());
  QCOMPARE(Form1->BitBtn1->text(), QStringLiteral("Стоп"));
  QVERIFY(QFile::exists(cwd.file()));

  // The run goes on from where it was.
  Form1->Timer1Timer();
  QCOMPARE(Form1->Label2->text(), QStringLiteral("1,01"));
  QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);  // Stop far from h: no offer, the hold starts
  QVERIFY(!Form1->State.Running);
  QVERIFY(Form1->Timer2->Enabled());
}

// An inner scope that frees the reserve (an error box over the popup menu) does not take it back
// while the outer one is still open, whichever of them ends first; the last to end takes it back.
void TestReportSave::spareDescriptorsNest() {
  QCOMPARE(ReservedDescriptors(), kDescriptorReserve);
  {
    const SpareDescriptors outer;
    QCOMPARE(ReservedDescriptors(), 0);
    { const SpareDescriptors inner; }
    QCOMPARE(ReservedDescriptors(), 0);
  }
  QCOMPARE(ReservedDescriptors(), kDescriptorReserve);
  // Ending out of order, as the popup menu's scope ends when the menu hides.
  auto first = std::make_unique<SpareDescriptors>();
  auto second = std::make_unique<SpareDescriptors>();
  first.reset();
  QCOMPARE(ReservedDescriptors(), 0);
  second.reset();
  QCOMPARE(ReservedDescriptors(), kDescriptorReserve);
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestReportSave>(argc, argv);
}

#include "test_report_save.moc"
