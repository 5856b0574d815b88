// The processing window's saves through the real main window: the CSV, PDF, PNG and SVG files,
// a failed save's error box, the question before a file is replaced (whichever dialog asks for the
// name, Qt's own in Russian), and a report's window that never saves over its report.

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "file_dialog/file_dialog.h"
#include "report/report.h"
#include "results/results.h"
#include "results/results_window.h"
#include "results_test_support.h"
#include "run_test_support.h"

using namespace resultstest;

class TestResultsSave : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();

  void savesTheCsv();
  void savesThePlots_data();
  void savesThePlots();
  void failedSaveShowsAnErrorBox();
  void typedNameGetsItsSuffixBeforeTheOverwriteQuestion();
  void qtsOwnDialogSpeaksRussian();
  void everySaveAsksBeforeReplacing_data();
  void everySaveAsksBeforeReplacing();
  void aReportsWindowNeverSavesOverItsReport();
};

void TestResultsSave::initTestCase() {
  qApp->setQuitOnLastWindowClosed(false);
}

void TestResultsSave::init() {
  ResetBench();
}

void TestResultsSave::cleanupTestCase() {
  ResetBench();
}

void TestResultsSave::savesTheCsv() {
  WorkingDirectory cwd;
  Form1->SetGridTexts(FilledTexts());
  ::ResultsWindow* window = OpenProcessing();
  QVERIFY(window != nullptr);
  const auto dialogs = AnswerFileDialogs(cwd.file(QStringLiteral("таблица")));
  // Through the button, as a click does; a change just typed is in the file.
  Form1->Edit61->setText(QStringLiteral("0,41"));
  QTest::mouseClick(window->SaveTableButton(), Qt::LeftButton);
  QCOMPARE(dialogs->requests.size(), 1);
  QVERIFY(dialogs->requests[0].save);
  QVERIFY(dialogs->requests[0].filters.first().contains(QStringLiteral("*.csv")));
  const QByteArray csv = ReadAll(cwd.file(QStringLiteral("таблица.csv")));
  QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
  QCOMPARE(csv, CsvOfGrid());
}

void TestResultsSave::savesThePlots_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QString>("written");
  QTest::addColumn<QByteArray>("magic");
  QTest::addRow("PDF by extension") << "графики.pdf"
                                    << ""
                                    << "графики.pdf" << QByteArray("%PDF-");
  QTest::addRow("PNG by extension") << "графики.PNG"
                                    << ""
                                    << "графики.PNG" << QByteArray("\x89PNG\r\n\x1a\n");
  QTest::addRow("SVG by extension") << "графики.svg"
                                    << ""
                                    << "графики.svg" << QByteArray("<?xml");
  QTest::addRow("PNG by filter") << "графики"
                                 << "Рисунок PNG (*.png)"
                                 << "графики.png" << QByteArray("\x89PNG\r\n\x1a\n");
  QTest::addRow("SVG by filter") << "графики"
                                 << "Рисунок SVG (*.svg)"
                                 << "графики.svg" << QByteArray("<?xml");
  QTest::addRow("PDF by filter") << "графики"
                                 << "Документ PDF (*.pdf)"
                                 << "графики.pdf" << QByteArray("%PDF-");
}

void TestResultsSave::savesThePlots() {
  QFETCH(QString, name);
  QFETCH(QString, filter);
  QFETCH(QString, written);
  QFETCH(QByteArray, magic);
  WorkingDirectory cwd;
  Form1->SetGridTexts(FilledTexts());
  ::ResultsWindow* window = OpenProcessing();
  QVERIFY(window != nullptr);
  const auto dialogs = AnswerFileDialogs(cwd.file(name), filter);
  QTest::mouseClick(window->SavePlotsButton(), Qt::LeftButton);
  QCOMPARE(dialogs->requests.size(), 1);
  QCOMPARE(dialogs->requests[0].filters.size(), 3);
  const QByteArray bytes = ReadAll(cwd.file(written));
  QVERIFY2(bytes.startsWith(magic), bytes.left(16).toHex().constData());
  QVERIFY(bytes.size() > 2000);
  if (magic.startsWith("<?xml")) {
    QVERIFY(bytes.contains("<svg"));
    QVERIFY(bytes.contains("</svg>"));
    QVERIFY(QString::fromUtf8(bytes).contains(QStringLiteral("Обработка результатов")));
  }
  if (magic.startsWith("%PDF")) QVERIFY(bytes.trimmed().endsWith("%%EOF"));
  if (magic.startsWith("\x89PNG")) {
    QImage image;
    QVERIFY(image.loadFromData(bytes, "PNG"));
    QCOMPARE(image.size(), QSize(3200, 2262));
  }
  // Only the file asked for: no temporary file left behind.
  QCOMPARE(QDir(cwd.path()).entryList(QDir::Files | QDir::Hidden), QStringList{written});
}

void TestResultsSave::failedSaveShowsAnErrorBox() {
  WorkingDirectory cwd;
  ::ResultsWindow* window = OpenProcessing();
  QVERIFY(window != nullptr);
  const QString missing = cwd.file(QStringLiteral("нет такой папки/таблица.csv"));
  AnswerFileDialogs(missing);
  for (QPushButton* button : {window->SaveTableButton(), window->SavePlotsButton()}) {
    const auto box = CloseErrorBox();
    QMetaObject::invokeMethod(button, &QPushButton::click, Qt::QueuedConnection);
    QTRY_VERIFY(box->seen);
    QCOMPARE(box->title, kTitle);
    QVERIFY2(box->text.startsWith(QStringLiteral("Файл «таблица.")), qPrintable(box->text));
    QVERIFY(!QFile::exists(missing));
    QVERIFY2(box->text.endsWith(QStringLiteral(": папка не найдена или имя файла недопустимо.")),
             qPrintable(box->text));
  }
  // A read-only file is refused, as the report's save refuses it, and stays as it was.
  const QString readOnly = cwd.file(QStringLiteral("таблица.csv"));
  QVERIFY(WriteFile(readOnly, "earlier"));
  QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner));
  AnswerFileDialogs(readOnly);
  const auto replace = AnswerQuestion(QStringLiteral("Да"));
  const auto box = CloseErrorBox();
  QMetaObject::invokeMethod(window->SaveTableButton(), &QPushButton::click, Qt::QueuedConnection);
  QTRY_VERIFY(box->seen);
  QCOMPARE(box->text, QStringLiteral("Файл «таблица.csv» не сохранён: файл только для чтения."));
  QCOMPARE(ReadAll(readOnly), QByteArray("earlier"));
  QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner);
  QVERIFY(window->isVisible());
}

// Qt's own file dialog: a name typed without ".csv" where "таблица.csv" exists asks first, about
// "таблица.csv"; «Нет» shows the dialog again with that name, and the file stays as it was.
void TestResultsSave::typedNameGetsItsSuffixBeforeTheOverwriteQuestion() {
  WorkingDirectory cwd;
  QVERIFY(WriteFile(cwd.file(QStringLiteral("таблица.csv")), "earlier"));
  ::ResultsWindow* window = OpenProcessing();
  QVERIFY(window != nullptr);
  const auto isDialog = [](QWidget* w) { return w->objectName() == QLatin1String("FileDialog"); };
  const auto question = std::make_shared<runtest::ModalSeen>();
  const auto again = std::make_shared<runtest::ModalSeen>();
  auto offered = std::make_shared<QString>();
  runtest::AnswerModal(question, IsQuestionBox, [isDialog, again, offered](QWidget* w) {
    // The dialog that follows «Нет»: it offers the name asked about; cancelled.
    runtest::AnswerModal(again, isDialog, [offered](QWidget* d) {
      *offered = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      static_cast<QDialog*>(d)->reject();
    });
    QTest::keyClick(w, Qt::Key_Escape);  // «Нет»: do not replace it
  });
  const auto dialog = std::make_shared<runtest::ModalSeen>();
  runtest::AnswerModal(dialog, isDialog, [](QWidget* w) {
    auto* name = w->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    name->setText(QStringLiteral("таблица"));
    QTest::keyClick(name, Qt::Key_Return);
    if (w->isVisible()) static_cast<QDialog*>(w)->reject();
  });
  window->SaveTableClick();
  QVERIFY(dialog->seen);
  QVERIFY(question->seen);
  QCOMPARE(question->text, QStringLiteral("Файл «таблица.csv» уже существует. Заменить его?"));
  QVERIFY(again->seen);
  QCOMPARE(*offered, QStringLiteral("таблица.csv"));
  QCOMPARE(ReadAll(cwd.file(QStringLiteral("таблица.csv"))), QByteArray("earlier"));
}

// Qt's own file dialog in Russian, also its sizes and dates, whatever the system's locale.
void TestResultsSave::qtsOwnDialogSpeaksRussian() {
  WorkingDirectory cwd;
  QVERIFY(WriteFile(cwd.file(QStringLiteral("таблица.csv")), "x"));
  ::ResultsWindow* window = OpenProcessing();
  QVERIFY(window != nullptr);
  auto texts = std::make_shared<QStringList>();
  const auto dialog = std::make_shared<runtest::ModalSeen>();
  runtest::AnswerModal(
      dialog, [](QWidget* w) { return w->objectName() == QLatin1String("FileDialog"); },
      [texts](QWidget* w) {
        auto* view = w->findChild<QTreeView*>(QStringLiteral("treeView"));
        QAbstractItemModel* model = view->model();
        QTRY_VERIFY(model->rowCount(view->rootIndex()) > 0);
        for (int column = 0; column < 4; ++column) {
          *texts << model->headerData(column, Qt::Horizontal).toString()
                 << model->index(0, column, view->rootIndex()).data().toString();
        }
        static_cast<QDialog*>(w)->reject();
      });
  window->SaveTableClick();
  QVERIFY(dialog->seen);
  QCOMPARE(texts->size(), 8);
  QCOMPARE((*texts)[0], QStringLiteral("Имя"));
  QCOMPARE((*texts)[1], QStringLiteral("таблица.csv"));
  QVERIFY2((*texts)[3].contains(QStringLiteral("байт")), qPrintable((*texts)[3]));
  const QString today =
      QLocale(QLocale::Russian).toString(QDate::currentDate(), QLocale::ShortFormat);
  QVERIFY2((*texts)[7].startsWith(today), qPrintable((*texts)[7]));
}

// Whatever stands in the dialog's place, a save asks before it replaces a file, about the name it
// writes: the suffix added first (table of cases); a new name or a folder asks nothing.
void TestResultsSave::everySaveAsksBeforeReplacing_data() {
  QTest::addColumn<QString>("existing");  // the file there before, or empty
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("filter");
  QTest::addColumn<bool>("plots");
  QTest::addColumn<QString>("asked");  // the name in the question; empty: no question
  QTest::addRow("csv without its suffix") << "итог.csv"
                                          << "итог" << QString() << false << "итог.csv";
  QTest::addRow("csv with it") << "итог.csv"
                               << "итог.csv" << QString() << false << "итог.csv";
  QTest::addRow("csv, a new name") << "итог.csv"
                                   << "другой" << QString() << false << QString();
  QTest::addRow("png by filter") << "рис.png"
                                 << "рис"
                                 << "Рисунок PNG (*.png)" << true << "рис.png";
  QTest::addRow("svg, another suffix kept") << "рис.v2.svg"
                                            << "рис.v2"
                                            << "Рисунок SVG (*.svg)" << true << "рис.v2.svg";
}

void TestResultsSave::everySaveAsksBeforeReplacing() {
  QFETCH(QString, existing);
  QFETCH(QString, typed);
  QFETCH(QString, filter);
  QFETCH(bool, plots);
  QFETCH(QString, asked);
  WorkingDirectory cwd;
  QVERIFY(WriteFile(cwd.file(existing), "earlier"));
  ::ResultsWindow* window = OpenProcessing();
  QVERIFY(window != nullptr);
  // The dialog answers the typed name once, then is cancelled.
  auto calls = std::make_shared<int>(0);
  const QString answer = cwd.file(typed);
  SetFileDialogHook([calls, answer, filter](QWidget*, const FileRequest&) {
    return ++*calls == 1 ? FileChoice{answer, filter} : FileChoice{};
  });
  const auto question = AnswerQuestion(QStringLiteral("Нет"));
  (plots ? window->SavePlotsClick() : window->SaveTableClick());
  QCOMPARE(question->seen, !asked.isEmpty());
  if (!asked.isEmpty()) {
    QCOMPARE(question->text, QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(asked));
    QCOMPARE(*calls, 2);  // «Нет»: the dialog again
  }
  QCOMPARE(ReadAll(cwd.file(existing)), QByteArray("earlier"));
  runtest::CancelPendingAnswers();
}

// A window of a report read from a file never saves over that report, whatever name the file is
// given; it is titled with the report's name and its dialogs start in the report's folder.
void TestResultsSave::aReportsWindowNeverSavesOverItsReport() {
  WorkingDirectory cwd;
  QDir(cwd.path()).mkdir(QStringLiteral("группа"));
  const QString report = cwd.file(QStringLiteral("группа/std.html"));
  const QByteArray bytes = QByteArray::fromStdString(oberbeck::ReportBytes(FilledTexts()));
  QVERIFY(WriteFile(report, bytes));
  ::ResultsWindow window([] { return FilledTexts(); }, QStringLiteral("Отчёт: std.html"), report);
  QCOMPARE(window.windowTitle(), QStringLiteral("std.html — Обработка результатов"));
  const auto dialogs = AnswerFileDialogs(report);
  const auto replace = AnswerQuestion(QStringLiteral("Да"));
  const auto box = CloseErrorBox();
  window.SaveTableClick();
  QVERIFY(replace->seen);
  QVERIFY(box->seen);
  QCOMPARE(
      box->text,
      QStringLiteral("Файл «std.html» не сохранён: это сам отчёт, из которого взяты отсчёты."));
  QCOMPARE(ReadAll(report), bytes);
  QCOMPARE(dialogs->requests.size(), 1);
  QCOMPARE(QDir(dialogs->requests[0].folder), QDir(cwd.file(QStringLiteral("группа"))));
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestResultsSave>(argc, argv);
}

#include "test_results_save.moc"
