// Errors caught where they arise: an exception that ends a handler (a timer tick, a click, a popup
// command, a paint) shows one modal box captioned with the application title, with the error icon,
// one "OK" button and the message with the full stop rule; the program then goes on, and the
// control whose handler threw keeps working (a popup menu opens again and its commands run). The
// sanitizer stage runs this test with LeakSanitizer on: nothing a throwing handler held is lost.

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <new>
#include <stdexcept>

#include "errors/guard.h"
#include "file_dialog/file_dialog.h"
#include "numbers/errors.h"
#include "report/report_reader.h"
#include "run_test_support.h"
#include "toolkit/click_filter.h"
#include "toolkit/paint_box.h"
#include "toolkit/ttimer.h"

namespace {

using Thrower = std::function<void()>;

const QString kTitle = QStringLiteral("Лабораторная работа №1.3");

// What the boxes looked like.
struct BoxLog {
  int boxes = 0;
  int mostOpenAtOnce = 0;
  QStringList titles;
  QStringList texts;
  QList<QMessageBox::Icon> icons;
  QList<QStringList> buttons;
};

// Watches for message boxes from inside their own loops; keeps each one open for `holdMs`, runs
// `beforeClose` with its number (1, 2, ...) and then presses its "OK" button.
class BoxWatcher : public QObject {
 public:
  explicit BoxWatcher(int holdMs = 50, std::function<void(int)> beforeClose = {})
      : holdMs_(holdMs), beforeClose_(std::move(beforeClose)) {
    connect(&poll_, &QTimer::timeout, this, &BoxWatcher::Poll);
    poll_.start(5);
  }

  BoxLog log;

 private:
  void Poll() {
    QList<QMessageBox*> open;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible())
        open << box;
    log.mostOpenAtOnce = std::max<int>(log.mostOpenAtOnce, open.size());
    for (QMessageBox* box : open) {
      if (box != current_) {
        current_ = box;
        since_.start();
        ++log.boxes;
        log.titles << box->windowTitle();
        log.texts << box->text();
        log.icons << box->icon();
        QStringList captions;
        for (QAbstractButton* button : box->buttons()) captions << button->text();
        log.buttons << captions;
      } else if (since_.elapsed() >= holdMs_) {
        current_ = nullptr;
        if (beforeClose_) beforeClose_(log.boxes);
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
      }
    }
  }

  QTimer poll_;
  int holdMs_;
  std::function<void(int)> beforeClose_;
  QPointer<QMessageBox> current_;
  QElapsedTimer since_;
};

void CheckBox(const BoxLog& log, int index, const QString& text) {
  QCOMPARE(log.titles[index], kTitle);
  QCOMPARE(log.texts[index], text);
  QCOMPARE(log.icons[index], QMessageBox::Critical);
  QCOMPARE(log.buttons[index], QStringList{QStringLiteral("OK")});
}

// A drawing area whose paint handler fails while armed, left to the drawing area's own guard.
// `log` counts the boxes seen: one that opened during the painting sets boxWhilePainting.
class ThrowingPaint : public TPaintBox {
 public:
  ThrowingPaint() : TPaintBox(100, 100, oberbeck::clMoneyGreen) {
    OnPaint = [this] {
      ++paints;
      if (!armed) return;
      armed = false;
      throw std::runtime_error("Paint failed");
    };
  }

  bool armed = false;
  int paints = 0;
  const BoxLog* log = nullptr;
  bool boxWhilePainting = false;

 protected:
  void paintEvent(QPaintEvent* event) override {
    const int boxes = log != nullptr ? log->boxes : 0;
    TPaintBox::paintEvent(event);
    if (log != nullptr && log->boxes != boxes) boxWhilePainting = true;
  }
};

// The message a file that is not a report is refused with.
QString RefusalOf(const QString& path) {
  try {
    oberbeck::ReadReportFile(QFile::encodeName(path).toStdString());
  } catch (const std::exception& error) {
    return QString::fromStdString(oberbeck::withFullStop(error.what()));
  }
  return {};
}

// Where a throwing handler is connected.
enum class Wiring { Button, PopupCommand, TimerTick, CellClick, FieldEdited };

// Opens the main window's popup menu and chooses `action` with the mouse.
void ChooseFromPopup(QAction* action) {
  QMenu* menu = Form1->PopupMenu1;
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(600, 230),
                          Form1->mapToGlobal(QPoint(600, 230)));
  QApplication::sendEvent(Form1, &event);
  QTRY_VERIFY(menu->isVisible());
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
}

}  // namespace

Q_DECLARE_METATYPE(Thrower)
Q_DECLARE_METATYPE(Wiring)

class TestExceptionHandler : public QObject {
  Q_OBJECT

 private slots:
  void throwingCommand_data();
  void throwingCommand();
  void timerTick();
  void message_data();
  void message();
  void clickOnTheStartButton();
  void popupCommandWorksAfterAFailure();
  void paintEvent();
};

void TestExceptionHandler::throwingCommand_data() {
  QTest::addColumn<Wiring>("wiring");
  QTest::newRow("button click") << Wiring::Button;
  QTest::newRow("popup command") << Wiring::PopupCommand;
  QTest::newRow("timer tick") << Wiring::TimerTick;
  QTest::newRow("click on a text field") << Wiring::CellClick;
  QTest::newRow("signal with an argument") << Wiring::FieldEdited;
}

// Each command throws twice in a row: one box each time, and the control goes on working.
void TestExceptionHandler::throwingCommand() {
  QFETCH(Wiring, wiring);
  const auto fail = [] { throw oberbeck::EConvertError("x"); };
  const QString text = QStringLiteral("'x' is not a valid floating point value.");
  int runs = 0;
  QString edited;  // the texts a guarded handler was given with the signal
  std::function<void()> fire;
  QPushButton button(QStringLiteral("Throw"));
  QMenu menu;
  TTimer timer;
  QLineEdit field;
  switch (wiring) {
    case Wiring::Button:
      connect(&button, &QPushButton::clicked, Guarded([&] {
        ++runs;
        fail();
      }));
      button.show();
      QVERIFY(QTest::qWaitForWindowExposed(&button));
      fire = [&] { QTest::mouseClick(&button, Qt::LeftButton); };
      break;
    case Wiring::PopupCommand: {
      QAction* action = menu.addAction(QStringLiteral("Save"));
      connect(action, &QAction::triggered, Guarded([&] {
                ++runs;
                fail();
              }));
      fire = [&menu, action] {
        menu.popup(QPoint(100, 100));
        QTRY_VERIFY(menu.isVisible());
        QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier,
                          menu.actionGeometry(action).center());
      };
      break;
    }
    case Wiring::TimerTick:
      timer.OnTimer = [&] {
        timer.SetEnabled(false);
        ++runs;
        fail();
      };
      timer.SetInterval(10);
      fire = [&timer] { timer.SetEnabled(true); };
      break;
    case Wiring::CellClick:
      new ClickFilter(&field, [&](QObject*) {
        ++runs;
        fail();
      });
      field.show();
      QVERIFY(QTest::qWaitForWindowExposed(&field));
      fire = [&field] { QTest::mouseClick(&field, Qt::LeftButton); };
      break;
    case Wiring::FieldEdited:
      connect(&field, &QLineEdit::textEdited, Guarded([&](const QString& text) {
        ++runs;
        edited += text + QLatin1Char('|');
        fail();
      }));
      field.show();
      QVERIFY(QTest::qWaitForWindowExposed(&field));
      fire = [&field] { QTest::keyClick(&field, Qt::Key_A); };
      break;
  }
  BoxWatcher watcher;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    fire();
    QTRY_COMPARE(watcher.log.boxes, attempt);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(runs, attempt);
    CheckBox(watcher.log, attempt - 1, text);
  }
  QCOMPARE(watcher.log.mostOpenAtOnce, 1);
  QVERIFY(!menu.isVisible());
  if (wiring == Wiring::FieldEdited) QCOMPARE(edited, QStringLiteral("a|aa|"));
}

void TestExceptionHandler::timerTick() {
  TTimer timer;
  int ticks = 0;
  timer.OnTimer = [&ticks] {
    ++ticks;
    throw oberbeck::EConvertError("x");
  };
  QList<int> ticksAtClose;
  BoxWatcher watcher(150, [&](int box) {
    ticksAtClose << ticks;
    if (box == 2) timer.SetEnabled(false);
  });
  timer.SetInterval(10);
  timer.SetEnabled(true);

  // The first box; then, as the timer keeps ticking, a second one after the first is closed.
  QTRY_COMPARE_WITH_TIMEOUT(watcher.log.boxes, 2, 5000);
  QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
  QCOMPARE(watcher.log.mostOpenAtOnce, 1);
  CheckBox(watcher.log, 0, QStringLiteral("'x' is not a valid floating point value."));
  CheckBox(watcher.log, 1, QStringLiteral("'x' is not a valid floating point value."));
  // While a box is open, the tick that raised it is still running: no further tick arrives.
  QCOMPARE(ticksAtClose, (QList<int>{1, 2}));
  QCOMPARE(ticks, 2);
  QVERIFY(!timer.Enabled());
}

void TestExceptionHandler::message_data() {
  QTest::addColumn<Thrower>("thrower");
  QTest::addColumn<QString>("text");
  QTest::newRow("platform error") << Thrower([] { throw oberbeck::EOverflow(); })
                                  << QStringLiteral("Floating point overflow.");
  QTest::newRow("file error") << Thrower([] { throw oberbeck::EInOutError(5, "Access denied"); })
                              << QStringLiteral("Access denied.");
  QTest::newRow("ends with a full stop")
      << Thrower([] { throw std::runtime_error("Stopped."); }) << QStringLiteral("Stopped.");
  QTest::newRow("ends with a bracket, which sorts before the full stop")
      << Thrower([] { throw std::runtime_error("Failed (code 5)"); })
      << QStringLiteral("Failed (code 5)");
  QTest::newRow("ends with an exclamation mark")
      << Thrower([] { throw std::runtime_error("Failed!"); }) << QStringLiteral("Failed!");
  QTest::newRow("ends with a slash, which sorts after the full stop")
      << Thrower([] { throw std::runtime_error("C:/"); }) << QStringLiteral("C:/.");
  QTest::newRow("ends with a Cyrillic letter")
      << Thrower([] { throw std::runtime_error("Ошибка"); }) << QStringLiteral("Ошибка.");
  QTest::newRow("out of memory") << Thrower([] { throw std::bad_alloc(); })
                                 << QStringLiteral("Out of memory.");
  QTest::newRow("not an exception class")
      << Thrower([] { throw 42; }) << QStringLiteral("Unknown error.");
}

void TestExceptionHandler::message() {
  QFETCH(Thrower, thrower);
  QFETCH(QString, text);
  QPushButton button(QStringLiteral("Throw"));
  int clicks = 0;
  connect(&button, &QPushButton::clicked, Guarded([&] {
    ++clicks;
    thrower();
  }));
  button.show();
  QVERIFY(QTest::qWaitForWindowExposed(&button));

  BoxWatcher watcher;
  QTest::mouseClick(&button, Qt::LeftButton);  // returns once the box is closed
  QCOMPARE(watcher.log.boxes, 1);
  CheckBox(watcher.log, 0, text);

  // The program goes on: the same handler runs again and fails again.
  QTest::mouseClick(&button, Qt::LeftButton);
  QCOMPARE(clicks, 2);
  QCOMPARE(watcher.log.boxes, 2);
  QCOMPARE(watcher.log.mostOpenAtOnce, 1);
}

void TestExceptionHandler::clickOnTheStartButton() {
  // A text that is not a number in the switched-on row's field: the conversion fails inside
  // BitBtn1Click and the handler ends there.
  QVERIFY(Form1->flag_y[1]->isChecked());
  Form1->ParamEdit[1]->setText(QStringLiteral("abc"));
  BoxWatcher watcher;
  QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
  QCOMPARE(watcher.log.boxes, 1);
  CheckBox(watcher.log, 0, QStringLiteral("'abc' is not a valid floating point value."));

  // No run started, and the window takes the next click.
  QVERIFY(!Form1->State.Running);
  QVERIFY(!Form1->Timer1->Enabled());
  QCOMPARE(Form1->BitBtn1->text(), QStringLiteral("Пуск"));
  QTest::mouseClick(Form1->tab_t[1][2], Qt::LeftButton);
  QCOMPARE(int(Form1->Cursor.CurCol), 2);
  Form1->ParamEdit[1]->clear();
}

// After a popup command failed, the popup opens again and its commands work: «Открыть
// результаты…» with a file that is not a report says why and leaves the grid; the same command
// with the report then fills it.
void TestExceptionHandler::popupCommandWorksAfterAFailure() {
  const QString bad = QStringLiteral(OBERBECK_SOURCE_DIR "/README.md");
  const QString good = QStringLiteral(OBERBECK_SOURCE_DIR "/tests/core/report/golden/filled.html");
  const oberbeck::ReportTexts before = Form1->GridTexts();
  QString path = bad;
  SetFileDialogHook([&path](QWidget*, const FileRequest&) { return FileChoice{path, {}}; });
  BoxWatcher watcher;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    ChooseFromPopup(Form1->N2);
    QTRY_COMPARE(watcher.log.boxes, attempt);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QTRY_VERIFY(!Form1->PopupMenu1->isVisible());
    CheckBox(watcher.log, attempt - 1, RefusalOf(bad));
  }
  QCOMPARE(Form1->GridTexts().Cell, before.Cell);
  path = good;
  ChooseFromPopup(Form1->N2);
  const oberbeck::ReportTexts opened =
      oberbeck::ReadReportFile(QFile::encodeName(good).toStdString());
  QTRY_COMPARE(Form1->GridTexts().Cell, opened.Cell);
  QCOMPARE(watcher.log.boxes, 2);
  SetFileDialogHook({});
  Form1->SetGridTexts(before);
}

void TestExceptionHandler::paintEvent() {
  ThrowingPaint widget;
  widget.resize(100, 100);
  widget.show();
  QVERIFY(QTest::qWaitForWindowExposed(&widget));
  BoxWatcher watcher;
  widget.log = &watcher.log;
  widget.armed = true;
  widget.update();
  // The box waits until the painting is over, then shows as for any other handler.
  QTRY_COMPARE(watcher.log.boxes, 1);
  QVERIFY(!widget.boxWhilePainting);
  QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
  CheckBox(watcher.log, 0, QStringLiteral("Paint failed."));
  const int paints = widget.paints;
  widget.update();
  QTRY_VERIFY(widget.paints > paints);
  QCOMPARE(watcher.log.boxes, 1);
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestExceptionHandler>(argc, argv);
}

#include "test_exception_handler.moc"
