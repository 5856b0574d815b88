// The least a Qt Widgets window pays for a stopwatch: a window of the main window's client size
// (788 x 536) with one label where the program shows its stopwatch, lime on black in a 27-pixel
// font, whose text a precise 10 ms timer sets to the next hundredth of a second ("0,01", "0,02"
// ...). Qt repaints the label through its usual update and flush, with Qt's own way of sending the
// pixels to the X server, as in the program.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Tick floor"));
  window.resize(788, 536);
  QLabel label(QStringLiteral("0,00"), &window);
  label.setGeometry(16, 464, 121, 33);
  label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont font = label.font();
  font.setPixelSize(27);
  label.setFont(font);
  QPalette palette = label.palette();
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, QColor(0, 255, 0));
  label.setPalette(palette);
  label.setAutoFillBackground(true);

  long long hundredths = 0;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    ++hundredths;
    label.setText(QStringLiteral("%1,%2")
                      .arg(hundredths / 100)
                      .arg(hundredths % 100, 2, 10, QLatin1Char('0')));
  });
  timer.start(10);
  window.show();
  return application.exec();
}
