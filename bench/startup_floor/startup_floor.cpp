// The smallest Qt Widgets window, as a floor for the program's start-up: one label in a window of
// the main window's client size (788 x 536). Its background is red, so that the start-up
// measurement sees it painted at the same client pixel where it sees the program's red marker.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Start-up floor"));
  window.resize(788, 536);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(255, 0, 0));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  QLabel label(QStringLiteral("Лабораторная работа №1.3"), &window);
  label.move(8, 8);
  window.show();
  return application.exec();
}
