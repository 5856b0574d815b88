// The default exception handler: an exception that escapes a handler (a timer tick, a click, a menu
// command, a paint) shows one modal box captioned with the application title, with the error icon,
// one "OK" button and the message with the full stop rule; the program then goes on.

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <new>
#include <stdexcept>

#include "numbers/errors.h"
#include "platform/ttimer.h"
#include "run_test_support.h"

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

// A widget that throws from its paint event while armed.
class ThrowingPaint : public QWidget {
 public:
  bool armed = false;
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    ++paints;
    if (armed) {
      armed = false;
      throw std::runtime_error("Paint failed");
    }
  }
};

}  // namespace

Q_DECLARE_METATYPE(Thrower)

class TestExceptionHandler : public QObject {
  Q_OBJECT

 private slots:
  void timerTick();
  void click_data();
  void click();
  void clickOnTheStartButton();
  void menuCommand();
  void paintEvent();
};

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

void TestExceptionHandler::click_data() {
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

void TestExceptionHandler::click() {
  QFETCH(Thrower, thrower);
  QFETCH(QString, text);
  QPushButton button(QStringLiteral("Throw"));
  int clicks = 0;
  connect(&button, &QPushButton::clicked, [&] {
    ++clicks;
    thrower();
  });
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

void TestExceptionHandler::menuCommand() {
  QMenu menu;
  QAction* action = menu.addAction(QStringLiteral("Save"));
  int triggered = 0;
  connect(action, &QAction::triggered, [&triggered] {
    ++triggered;
    throw oberbeck::EInOutError(13, "Access denied");
  });
  BoxWatcher watcher;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    menu.popup(QPoint(100, 100));
    QTRY_VERIFY(menu.isVisible());
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(action).center());
    QTRY_COMPARE(watcher.log.boxes, attempt);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QTRY_VERIFY(!menu.isVisible());
  }
  QCOMPARE(triggered, 2);
  CheckBox(watcher.log, 0, QStringLiteral("Access denied."));
  CheckBox(watcher.log, 1, QStringLiteral("Access denied."));
  QCOMPARE(watcher.log.mostOpenAtOnce, 1);
}

void TestExceptionHandler::paintEvent() {
  ThrowingPaint widget;
  widget.resize(100, 100);
  widget.show();
  QVERIFY(QTest::qWaitForWindowExposed(&widget));
  BoxWatcher watcher;
  widget.armed = true;
  widget.update();
  // The box waits until the painting is over, then shows as for any other handler.
  QTRY_COMPARE(watcher.log.boxes, 1);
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
