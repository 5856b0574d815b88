// The popup menu's save through the real main window where only POSIX can fail it: a working
// directory removed under the program, and no file descriptor free.

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include "report_save_support.h"
#include "run_test_support.h"
#include "system/descriptor_reserve.h"

using runtest::CloseNextBox;

namespace {

// Whether the process can open one more descriptor now.
bool DescriptorFree() {
  const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// Lowers the process's descriptor limit to its lowest free descriptor, so that it can open none,
// for as long as it lives.
class NoDescriptorFree {
 public:
  NoDescriptorFree() {
    if (getrlimit(RLIMIT_NOFILE, &previous_) != 0) return;
    const int lowest = dup(0);  // the lowest free number
    if (lowest < 0) return;
    close(lowest);
    const rlimit limit{rlim_t(lowest), previous_.rlim_max};
    active_ = setrlimit(RLIMIT_NOFILE, &limit) == 0;
  }
  ~NoDescriptorFree() {
    if (active_) setrlimit(RLIMIT_NOFILE, &previous_);
  }
  bool active() const { return active_; }

 private:
  rlimit previous_{};
  bool active_ = false;
};

// Records whether a descriptor could be opened when a window other than the main window and the
// dialog was shown.
class FreeAtShow : public QObject {
 public:
  FreeAtShow() { qApp->installEventFilter(this); }
  bool shown = false;
  bool free = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !shown && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow() && watched != Form1 && watched != WriteOK) {
      shown = true;
      free = DescriptorFree();
    }
    return false;
  }
};

}  // namespace

class TestReportSavePosix : public QObject {
  Q_OBJECT

 private slots:
  void failedSaveInARemovedDirectory();
  void failedSaveWithNoDescriptorFree();
};

// The working directory removed: the default error box names the failure with a full stop.
void TestReportSavePosix::failedSaveInARemovedDirectory() {
  WorkingDirectory cwd;
  QVERIFY(rmdir(QFile::encodeName(cwd.path()).constData()) == 0);
  const auto box = CloseNextBox();
  ChooseSave();
  QTRY_VERIFY(box->seen);
  QCOMPARE(box->title, QStringLiteral("Лабораторная работа №1.3"));
  QCOMPARE(box->text, QStringLiteral("Invalid filename."));
}

// With every descriptor in use the save fails with "Too many open files."; the descriptors kept in
// reserve are free when the error box is shown (a new window needs some on X11) and are taken back
// after, so that the next failed save's box can be shown as well. (Whether the box is really
// painted on X11 is checked by tests/e2e/descriptors.sh.)
void TestReportSavePosix::failedSaveWithNoDescriptorFree() {
#ifdef OBERBECK_SANITIZE
  QSKIP("descriptors cannot be used up under the sanitizers");
#endif
  WorkingDirectory cwd;
  QCOMPARE(ReservedDescriptors(), kDescriptorReserve);
  const NoDescriptorFree limit;
  QVERIFY(limit.active());
  QVERIFY(!DescriptorFree());
  for (const char* round : {"first save", "second save"}) {
    const FreeAtShow atShow;
    const auto box = CloseNextBox();
    ChooseSave();
    QTRY_VERIFY2(box->seen, round);
    QCOMPARE(box->title, QStringLiteral("Лабораторная работа №1.3"));
    QCOMPARE(box->text, QStringLiteral("Too many open files."));
    QVERIFY2(atShow.shown && atShow.free, round);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    // The whole reserve is taken back, and none of the descriptors that it freed is left unused.
    QCOMPARE(ReservedDescriptors(), kDescriptorReserve);
    QVERIFY(!DescriptorFree());
  }
  QVERIFY(!QFile::exists(cwd.file()));
}

int main(int argc, char** argv) {
  return runtest::RunWindowTests<TestReportSavePosix>(argc, argv);
}

#include "test_report_save_posix.moc"
