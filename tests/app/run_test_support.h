#pragma once
// Support for the Qt Tests that drive a run through the real windows: a main() that builds the
// application as the program does (the application object with its last-resort exception handler,
// the main window, the hidden confirmation dialog), and a way to answer a modal window from inside
// its own event loop.

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "results/results_window.h"
#include "shell/form1.h"
#include "startup/application.h"
#include "tables/write_ok.h"
#include "toolkit/pictures.h"

namespace runtest {

// What a modal window showed when it was answered.
struct ModalSeen {
  bool seen = false;
  QString title;
  QString text;  // a message box's text, or the texts of the window's labels
};

inline QString ModalText(QWidget* window) {
  if (auto* box = qobject_cast<QMessageBox*>(window)) return box->text();
  QStringList texts;
  for (QLabel* label : window->findChildren<QLabel*>())
    if (!label->text().isEmpty()) texts << label->text();
  return texts.join(QLatin1Char('\n'));
}

// Waits for a modal window to be shown and answers it from inside its own event loop, once it has
// become active. Driven by the window's own events, not a poll, so no answer can miss a window that
// shows and waits, however slowly the machine runs.
class ModalAnswerer : public QObject {
 public:
  ModalAnswerer(std::shared_ptr<ModalSeen> seen, std::function<bool(QWidget*)> wanted,
                std::function<void(QWidget*)> answer)
      : QObject(qApp),
        seen_(std::move(seen)),
        wanted_(std::move(wanted)),
        answer_(std::move(answer)) {
    setObjectName(QStringLiteral("modal answer"));
    qApp->installEventFilter(this);
  }

  // Whether the answer is being given now (it may run nested event loops).
  bool Answering() const { return answering_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || done_) return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (window == nullptr || !window->isWindow() || !window->isModal() || !wanted_(window))
      return false;
    done_ = true;
    qApp->removeEventFilter(this);
    QPointer<QWidget> target = window;
    QMetaObject::invokeMethod(
        this,
        [this, target] {
          // Inside the window's own loop: let it become active (it places itself and takes the
          // focus then), however slowly the machine runs, and answer it.
          (void)QTest::qWaitFor([&] { return target == nullptr || target->isActiveWindow(); },
                                5000);
          if (target != nullptr && target->isVisible()) {
            answering_ = true;
            seen_->seen = true;
            seen_->title = target->windowTitle();
            seen_->text = ModalText(target);
            answer_(target);
            answering_ = false;
          }
          deleteLater();
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  std::shared_ptr<ModalSeen> seen_;
  std::function<bool(QWidget*)> wanted_;
  std::function<void(QWidget*)> answer_;
  bool done_ = false;
  bool answering_ = false;
};

// As soon as a modal window for which `wanted` holds has become active, records it into `seen`
// and runs `answer` on it, from inside the window's own event loop. Gives up after `timeoutMs`;
// the test then finds `seen` unset.
inline void AnswerModal(std::shared_ptr<ModalSeen> seen, std::function<bool(QWidget*)> wanted,
                        std::function<void(QWidget*)> answer, int timeoutMs = 10000) {
  QPointer<ModalAnswerer> answerer =
      new ModalAnswerer(std::move(seen), std::move(wanted), std::move(answer));
  QTimer::singleShot(timeoutMs, qApp, [answerer] {
    if (answerer != nullptr && !answerer->Answering()) delete answerer.data();
  });
}

// Drops the answers still waiting for their windows, so that none answers a later test's window.
inline void CancelPendingAnswers() {
  for (QObject* child :
       qApp->findChildren<QObject*>(QStringLiteral("modal answer"), Qt::FindDirectChildrenOnly))
    if (auto* answerer = dynamic_cast<ModalAnswerer*>(child); answerer && !answerer->Answering())
      delete answerer;
}

// Presses the button captioned `caption` (its mnemonic ampersand ignored) of a modal window.
inline void PressButton(QWidget* window, const QString& caption) {
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (button->text().remove(QLatin1Char('&')) == caption) {
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  }
  window->close();  // no such button: the test sees the missing answer in what it checks
}

// Closes the next message box (anything modal but the confirmation dialog) with its "OK" button.
inline std::shared_ptr<ModalSeen> CloseNextBox() {
  auto seen = std::make_shared<ModalSeen>();
  AnswerModal(
      seen, [](QWidget* w) { return w != WriteOK; },
      [](QWidget* w) { PressButton(w, QStringLiteral("OK")); });
  return seen;
}

// Answers the confirmation dialog with "Да" or "Нет" once it is shown; `before` runs first, in the
// dialog's loop, to look at the dialog or drive it.
inline std::shared_ptr<ModalSeen> AnswerWriteOK(const QString& caption,
                                                std::function<void()> before = {},
                                                int timeoutMs = 10000) {
  auto seen = std::make_shared<ModalSeen>();
  AnswerModal(
      seen, [](QWidget* w) { return w == WriteOK; },
      [=](QWidget*) {
        if (before) before();
        if (WriteOK->isVisible()) PressButton(WriteOK, caption);
      },
      timeoutMs);
  return seen;
}

// Counts the showings of windows, so that the guard below tells a modal window shown again from one
// that has stayed open.
class WindowShowings : public QObject {
 public:
  WindowShowings() : QObject(qApp) { qApp->installEventFilter(this); }
  unsigned long long count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
      ++count;
    return false;
  }
};

// A modal window that a failed test left without an answer is closed after half a minute, so that
// one failure does not hang the whole program. The half minute counts from the window's showing:
// the guard's check runs only while an event loop does, and a slow build may show the same dialog
// again after a long stretch without one, with no check having seen it closed in between.
inline void GuardAgainstForgottenModals() {
  auto* guard = new QTimer(qApp);
  auto* showings = new WindowShowings;
  auto openSince = std::make_shared<QElapsedTimer>();
  auto watched = std::make_shared<QPointer<QWidget>>();
  auto watchedShowings = std::make_shared<unsigned long long>(0);
  guard->setInterval(100);
  QObject::connect(guard, &QTimer::timeout, guard, [=] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal != watched->data() || showings->count != *watchedShowings) {
      *watched = modal;
      *watchedShowings = showings->count;
      openSince->start();
    } else if (openSince->elapsed() > 30000) {
      qWarning("closing a modal window nobody answered: %s", qPrintable(modal->windowTitle()));
      modal->close();
    }
  });
  guard->start();
}

// Builds the application as the program does and runs the test object's functions.
template <class Test>
int RunWindowTests(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication app(argc, argv);
  app.setWindowIcon(ApplicationIcon());
  CreateForms().release();  // Form1 and WriteOK, deleted at the end
  Form1->show();
  if (!QTest::qWaitForWindowExposed(Form1)) return 1;
  GuardAgainstForgottenModals();
  int result = 0;
  {
    Test test;
    result = QTest::qExec(&test, argc, argv);
  }
  delete Form1;  // and the dialog with it
  WriteOK = nullptr;
  return result;
}

}  // namespace runtest
