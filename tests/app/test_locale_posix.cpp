// The program under the locale that LC_ALL names (ctest runs this program under C, en_US.UTF-8
// and ru_RU.UTF-8): the locale is really in effect, yet the window shows the same texts, takes the
// decimal comma and refuses the point, the stopwatch counts with a comma, and the report has the
// same bytes as one written under the C locale by this same program in a child process.

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <clocale>
#include <fstream>
#include <iterator>
#include <string>

#include "numbers/decimal_text.h"
#include "report/report.h"
#include "run_test_support.h"
#include "startup/qt_translation.h"
#include "toolkit/ttimer.h"

using runtest::CloseNextBox;

namespace {

constexpr char kChildOption[] = "--bench-under-the-c-locale";

// The locale this run is meant to have, as the environment names it.
QByteArray WantedLocale() {
  const QByteArray all = qgetenv("LC_ALL");
  return all.isEmpty() ? qgetenv("LANG") : all;
}

// Every text the user sees in the main window, its dialog and its menu, one "name<TAB>text" line
// each, in the order the controls were made.
QStringList WindowTexts() {
  QStringList lines{QStringLiteral("Form1\t") + Form1->windowTitle(),
                    QStringLiteral("application\t") + QApplication::applicationName()};
  for (QWidget* widget : Form1->findChildren<QWidget*>()) {
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
    if (auto* box = qobject_cast<QGroupBox*>(widget)) text = box->title();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) text = edit->text();
    if (!text.isEmpty()) lines << widget->objectName() + QLatin1Char('\t') + text;
    if (!widget->accessibleName().isEmpty())
      lines << widget->objectName() + QStringLiteral("\taccessible\t") + widget->accessibleName();
  }
  for (QAction* action : Form1->PopupMenu1->actions())
    lines << action->objectName() + QLatin1Char('\t') + action->text();
  return lines;
}

// The bench as a student leaves it: parameters typed in every row, readings written by «Да» along
// the rows, the note box's fields as they opened.
void FillBench() {
  for (int i = 1; i <= oberbeck::kRows; ++i) {
    Form1->ParamEdit[i]->setText(i <= 5 ? QStringLiteral("0,%1").arg(4 * i, 2, 10, QLatin1Char('0'))
                                        : QStringLiteral("0,0%1").arg(2 * (i - 5)));
    for (int j = 1; j <= oberbeck::kMeasurements; ++j) Form1->SetCellText(i, j, {});
  }
  Form1->Edit61->setText(QStringLiteral("0,40"));
  Form1->Edit8->setText(QStringLiteral("0,050"));
  Form1->Edit9->setText(QStringLiteral("0,17"));
  Form1->TurnSwitchOn(1);
  Form1->Select_tab(1, 1);
  const char* readings[] = {"3,41", "3,38", "3,45", "3,40", "3,39", "4,02", "12,07", "0,99"};
  for (const char* reading : readings) Form1->Cursor.WriteReading(reading);
}

QByteArray ReadBytes(const QString& path) {
  // Opened by its UTF-8 name with the standard library: the bytes on disk, whatever Qt's view.
  std::ifstream in(path.toStdString(), std::ios::binary);
  return QByteArray::fromStdString(
      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// Saves the report into `directory` through the popup menu's command.
QByteArray SaveReport(const QString& directory) {
  const QString previous = QDir::currentPath();
  QDir::setCurrent(directory);
  Form1->N1Click();
  QDir::setCurrent(previous);
  return ReadBytes(directory + QLatin1Char('/') + QString::fromUtf8(oberbeck::kReportFileName));
}

// The child: the bench filled the same way, its report and its texts written into `directory`.
// Without Qt's translation, so that the comparison shows that it changes none of the program's own
// texts.
int WriteBenchUnderThisLocale(int argc, char** argv, const QString& directory) {
  TApplication app(argc, argv);
  for (QTranslator* translator : app.findChildren<QTranslator*>())
    QCoreApplication::removeTranslator(translator);
  if (QCoreApplication::translate("QLineEdit", "&Copy") != QLatin1String("&Copy")) return 3;
  new TForm1;
  WriteOK = new TWriteOK(Form1);
  Form1->show();
  FillBench();
  SaveReport(directory);
  QFile texts(directory + QStringLiteral("/texts.txt"));
  if (!texts.open(QIODevice::WriteOnly)) return 2;
  texts.write(WindowTexts().join(QLatin1Char('\n')).toUtf8());
  texts.write(QByteArray("\nlocale\t") + std::setlocale(LC_NUMERIC, nullptr));
  delete Form1;
  return 0;
}

// Steps the hold and the return by hand until the button is enabled again.
void FinishReturn() {
  for (int step = 0; step < 1000 && !Form1->BitBtn1->isEnabled(); ++step) Form1->Timer2Timer();
}

}  // namespace

class TestLocale : public QObject {
  Q_OBJECT

 private slots:
  void localeIsInEffect();
  void sameTextsAndReportAsUnderC();  // first, while the window is as it opened
  void decimalComma_data();
  void decimalComma();
  void stopwatchCountsWithAComma();
  void qtTextsAreRussian();
  void missingQtTranslationLeavesQtEnglish();
};

void TestLocale::localeIsInEffect() {
  const QByteArray wanted = WantedLocale();
  struct Expected {
    const char* decimalPoint;
    const char* qtName;
  };
  Expected expected{};
  if (wanted == "C") {
    expected = {".", "C"};
  } else if (wanted == "en_US.UTF-8") {
    expected = {".", "en_US"};
  } else if (wanted == "ru_RU.UTF-8") {
    expected = {",", "ru_RU"};
  } else {
    QFAIL(qPrintable("run under LC_ALL=C, en_US.UTF-8 or ru_RU.UTF-8, not '" + wanted + "'"));
  }
  // The application set the process's locale from the environment, and it took: both the C
  // library and Qt follow it (a locale missing from the system would have left "C").
  QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), wanted);
  QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(expected.decimalPoint));
  QCOMPARE(QLocale::system().name(), QString::fromLatin1(expected.qtName));
  QCOMPARE(QLocale::system().decimalPoint(), QString::fromLatin1(expected.decimalPoint));
}

void TestLocale::decimalComma_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("message");  // empty: the run is admitted with r = 0.1 m
  QTest::newRow("comma") << "0,1" << QString();
  QTest::newRow("comma with blanks and an exponent") << " 1,0E-1 " << QString();
  QTest::newRow("point") << "0.1"
                         << "'0.1' is not a valid floating point value.";
  QTest::newRow("comma and point") << "0,1.0"
                                   << "'0,1.0' is not a valid floating point value.";
  QTest::newRow("thousands separator of en_US") << "0,100,0"
                                                << "'0,100,0' is not a valid floating point value.";
}

void TestLocale::decimalComma() {
  QFETCH(QString, typed);
  QFETCH(QString, message);
  Form1->TurnSwitchOn(1);
  Form1->ParamEdit[1]->setText(typed);
  Form1->State.WeightDist = 0.02;
  const auto box = message.isEmpty() ? nullptr : CloseNextBox();
  QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
  if (message.isEmpty()) {
    QVERIFY(Form1->State.Running);
    QCOMPARE(Form1->State.WeightDist, 0.1);
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);  // Stop far from h: no offer
    FinishReturn();
    QVERIFY(Form1->BitBtn1->isEnabled());
  } else {
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->title, QStringLiteral("Лабораторная работа №1.3"));
    QCOMPARE(box->text, message);
    QVERIFY(!Form1->State.Running);
    QCOMPARE(Form1->State.WeightDist, 0.02);
  }
  Form1->ParamEdit[1]->clear();
}

void TestLocale::stopwatchCountsWithAComma() {
  Form1->TurnSwitchOn(1);
  Form1->ParamEdit[1]->setText(QStringLiteral("0,1"));
  QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
  QVERIFY(Form1->State.Running);
  Form1->Timer1->SetEnabled(false);  // the ticks by hand from here
  while (Form1->State.ClockTime < 1.495) Form1->Timer1Timer();
  QCOMPARE(Form1->Label2->text(), QStringLiteral("1,50"));
  Form1->Timer1Timer();
  QCOMPARE(Form1->Label2->text(), QStringLiteral("1,51"));
  // The stopwatch takes the value of its own text back at every tick.
  QCOMPARE(Form1->State.ClockTime, 1.51);
  QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
  FinishReturn();
  Form1->ParamEdit[1]->clear();

  double value = 12.3;
  QCOMPARE(oberbeck::FormatClock(value, 2), std::string("12,30"));
  value = 0.005;
  QCOMPARE(oberbeck::FormatClock(value, 2), std::string("0,01"));
}

void TestLocale::sameTextsAndReportAsUnderC() {
  QTemporaryDir here;
  QTemporaryDir underC;
  QVERIFY(here.isValid() && underC.isValid());
  FillBench();
  const QByteArray report = SaveReport(here.path());

  // The same program, the same bench, under the C locale.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& name : environment.keys())
    if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANG") ||
        name == QLatin1String("LANGUAGE") || name == QLatin1String("LOCPATH"))
      environment.remove(name);
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcess child;
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(),
              {QString::fromLatin1(kChildOption), underC.path()});
  QVERIFY(child.waitForFinished(60000));
  QCOMPARE(child.exitStatus(), QProcess::NormalExit);
  QCOMPARE(child.exitCode(), 0);

  QFile textsFile(underC.filePath(QStringLiteral("texts.txt")));
  QVERIFY(textsFile.open(QIODevice::ReadOnly));
  QStringList textsUnderC = QString::fromUtf8(textsFile.readAll()).split(QLatin1Char('\n'));
  QCOMPARE(textsUnderC.takeLast(), QStringLiteral("locale\tC"));  // the child really ran under C
  QCOMPARE(WindowTexts(), textsUnderC);

  const QByteArray reportUnderC =
      ReadBytes(underC.path() + QLatin1Char('/') + QString::fromUtf8(oberbeck::kReportFileName));
  QVERIFY(reportUnderC.size() > 1000);
  QCOMPARE(report, reportUnderC);
  // A decimal comma in the page, in Windows-1251 with CR LF line ends.
  QVERIFY(report.contains("12,07"));
  QVERIFY(report.contains("0,050"));
  QCOMPARE(report.count("\r\n"), 106);
  QVERIFY(report.contains(QByteArray("\xD2\xE0\xE1\xEB\xE8\xF6\xE0")));  // "Таблица"
}

namespace {

// A menu's commands as the user reads them: without the mnemonic's ampersand and the shortcut.
QStringList Commands(const QMenu& menu) {
  QStringList commands;
  for (const QAction* action : menu.actions())
    if (!action->isSeparator())
      commands << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
  return commands;
}

}  // namespace

// Qt's own texts come from its Russian translation whatever the locale (C included); the input
// fault's box keeps the program's own caption and button.
void TestLocale::qtTextsAreRussian() {
  const QString copy = QCoreApplication::translate("QLineEdit", "&Copy");
  QCOMPARE(QString(copy).remove(QLatin1Char('&')), QStringLiteral("Копировать"));
  for (QLineEdit* field : {Form1->Edit61, Form1->ParamEdit[1]}) {
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    const QStringList commands = Commands(*menu);
    QVERIFY2(commands.contains(QStringLiteral("Копировать")), qPrintable(commands.join(u'|')));
    QVERIFY(commands.contains(QStringLiteral("Вставить")));
    QVERIFY(!commands.contains(QStringLiteral("Copy")));
  }

  // Start with row 1's field empty: the box captioned "Error" with its one button "OK".
  Form1->TurnSwitchOn(1);
  Form1->ParamEdit[1]->clear();
  QStringList buttons;
  auto seen = std::make_shared<runtest::ModalSeen>();
  runtest::AnswerModal(
      seen, [](QWidget* w) { return w != WriteOK; },
      [&](QWidget* box) {
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
          buttons << button->text();
        runtest::PressButton(box, QStringLiteral("OK"));
      });
  Form1->BitBtn1Click();
  QVERIFY(seen->seen);
  QCOMPARE(seen->title, QStringLiteral("Error"));
  QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
  QVERIFY(!Form1->State.Running);
}

// Without the translation file (a system without Qt's translations) nothing is installed and Qt's
// texts simply stay English.
void TestLocale::missingQtTranslationLeavesQtEnglish() {
  QTemporaryDir empty;
  QVERIFY(empty.isValid());
  QVERIFY(LoadQtTranslation(empty.path()) == nullptr);
  QVERIFY(LoadQtTranslation(empty.path() + QStringLiteral("/missing")) == nullptr);
  const std::unique_ptr<QTranslator> real = LoadQtTranslation();
  QVERIFY(real != nullptr);
  QCOMPARE(real->translate("QLineEdit", "&Copy"),
           QCoreApplication::translate("QLineEdit", "&Copy"));
}

int main(int argc, char** argv) {
  if (argc == 3 && qstrcmp(argv[1], kChildOption) == 0)
    return WriteBenchUnderThisLocale(argc, argv, QString::fromLocal8Bit(argv[2]));
  return runtest::RunWindowTests<TestLocale>(argc, argv);
}

#include "test_locale_posix.moc"
