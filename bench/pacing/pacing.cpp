// Pacing of a run: how fast the stopwatch counts against the wall clock.
//
// Runs a real run through the real main window on the offscreen platform: r = 0,1 typed into row
// 1, Start pressed, the real timers left to tick for a few seconds of wall-clock time, Stop
// pressed. Prints the ratio of the stopwatch's time to the elapsed wall-clock time; 1.000 means the
// run unfolds at the speed of real time. The start's own tick (0,01 at once) is left out of the
// stopwatch time, as it comes at no cost of time.
//
// Usage: oberbeck_pacing [seconds]   (5 by default)

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "shell/form1.h"
#include "startup/application.h"
#include "tables/write_ok.h"
#include "toolkit/ttimer.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  if (!(seconds > 0.0 && seconds <= 600.0)) {
    std::fprintf(stderr, "usage: %s [seconds], 0 < seconds <= 600\n", argv[0]);
    return 2;
  }

  TApplication app(argc, argv);
  new TForm1;                     // sets Form1
  WriteOK = new TWriteOK(Form1);  // owned by the main window, as in the program
  Form1->show();

  // Row 1 is on after start-up; h stays 0,40, far from where the load is after a few seconds, so
  // the stop offers no dialog.
  Form1->ParamEdit[1]->setText(QStringLiteral("0,1"));

  // Let the window open and paint itself first: a student presses Start on a window at rest.
  {
    QEventLoop settle;
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();
  }

  QElapsedTimer wall;
  double stopwatch = 0.0;
  qint64 elapsedNs = 0;

  // The gaps between the run timer's ticks, to tell a late timer from a slow tick.
  std::vector<qint64> tickNs;
  tickNs.reserve(static_cast<std::size_t>(seconds * 100.0) + 16);
  Form1->Timer1->OnTimer = [&] {
    tickNs.push_back(wall.nsecsElapsed());
    Form1->Timer1Timer();
  };
  wall.start();
  Form1->BitBtn1Click();  // Start: the first tick runs at once
  if (!Form1->State.Running) {
    std::fprintf(stderr, "the run did not start\n");
    return 1;
  }
  const double startTick = Form1->State.ClockTime;

  QTimer::singleShot(static_cast<int>(std::lround(seconds * 1000.0)), Qt::PreciseTimer, [&] {
    elapsedNs = wall.nsecsElapsed();
    stopwatch = Form1->State.ClockTime;
    Form1->BitBtn1Click();  // Stop
    app.quit();
  });
  app.exec();

  const double wallSeconds = static_cast<double>(elapsedNs) * 1e-9;
  const double counted = stopwatch - startTick;
  const long ticks = std::lround(counted / 0.01);
  std::printf("stopwatch %.2f s (%ld ticks after the start's own), wall %.4f s, %.3f ms per tick\n",
              stopwatch, ticks, wallSeconds, ticks > 0 ? wallSeconds * 1000.0 / ticks : 0.0);
  qint64 longest = 0;
  int late = 0;  // gaps of 15 ms or more
  for (std::size_t i = 1; i < tickNs.size(); ++i) {
    const qint64 gap = tickNs[i] - tickNs[i - 1];
    longest = std::max(longest, gap);
    if (gap >= 15'000'000) ++late;
  }
  std::printf("first timer tick %.3f ms after Start\n",
              tickNs.empty() ? 0.0 : static_cast<double>(tickNs.front()) * 1e-6);
  std::printf("timer ticks %zu, longest gap %.3f ms, gaps of 15 ms or more: %d\n", tickNs.size(),
              static_cast<double>(longest) * 1e-6, late);
  std::printf("stopwatch/wall = %.3f\n", counted / wallSeconds);

  delete Form1;  // and the dialog with it
  WriteOK = nullptr;
  return 0;
}
