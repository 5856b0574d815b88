#include "accessibility/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "accessibility/check_menu_item_accessible.h"
#include "accessibility/read_only_field_accessible.h"

namespace {

// The notification of Announce(): no size, nothing painted, never the focus, no mouse.
class Announcement : public QWidget {
  Q_OBJECT

 public:
  explicit Announcement(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("Announcement"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    later_.setSingleShot(true);
    connect(&later_, &QTimer::timeout, this, [this] { Say(pending_); });
  }

  // Shown anew with `text` as its name, which a screen reader says.
  void Say(const QString& text) {
    hide();
    setAccessibleName(text);
    show();
  }

  // Says `text` after `delayMs`, in place of what an earlier call is still waiting to say: of
  // changes made in quick succession the last is said. (One timer a call would say the last one
  // last only if the timers fired in the order they were started, which Windows' do not promise.)
  void SayLater(const QString& text, int delayMs) {
    pending_ = text;
    later_.start(delayMs);
  }

 private:
  QTimer later_;
  QString pending_;
};

class AnnouncementAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncementAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::Notification) {}
};

// The stopwatch: static text whose name carries the reading and whose value is the reading; it
// takes the focus after a stop (shell/form1's run), so it says it can.
class StopwatchAccessible : public QAccessibleWidget {
 public:
  explicit StopwatchAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QString text(QAccessible::Text t) const override {
    const auto* label = static_cast<const QLabel*>(widget());
    switch (t) {
      case QAccessible::Name:
        return StopwatchSpeech(label->accessibleName(), label->text());
      case QAccessible::Value:
        return label->text();
      default:
        return QAccessibleWidget::text(t);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = true;
    state.readOnly = true;
    return state;
  }
};

void ToAssistiveTechnology(QAccessibleEvent* event) {
  QAccessible::updateAccessibility(event);
}

AccessibleEventSink eventSink = ToAssistiveTechnology;

// A line edit tells a screen reader of its caret only when the caret stands elsewhere than when it
// last told; a field never told has told "nowhere". The first time the Tab key (or a shortcut)
// focuses an empty field, its focus-in handler selects all and so tells of the caret at 0 before Qt
// tells of the focus: Orca takes the caret's move for a silent change of focus and then ignores the
// focus, and the field is never spoken. Each line edit here tells of its caret once as it is
// polished, before it is ever shown (nothing is listening then, and nothing is drawn), so that a
// focus moves no caret a screen reader has not heard of.
class CaretToldAhead : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish) {
      if (auto* field = qobject_cast<QLineEdit*>(watched)) {
        field->setCursorPosition(field->cursorPosition());
      }
    }
    return false;
  }
};

QAccessibleInterface* BenchAccessibleFactory(const QString& className, QObject* object) {
  if (object == nullptr) return nullptr;
  // A checkable item of a popup menu: heard on or off.
  if (className == QLatin1String("QAction")) {
    auto* action = static_cast<QAction*>(object);
    if (!action->isCheckable()) return nullptr;
    for (QObject* user : action->associatedObjects()) {
      if (auto* menu = qobject_cast<QMenu*>(user)) return new CheckMenuItemAccessible(menu, action);
    }
    return nullptr;
  }
  if (!object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("Announcement")) return new AnnouncementAccessible(widget);
  if (className == QLatin1String("StopwatchLabel"))
    return new StopwatchAccessible(static_cast<QLabel*>(widget));
  // The bench's windows are windows to a screen reader, not client areas.
  if (className == QLatin1String("TForm1") || className == QLatin1String("ResultsWindow") ||
      className == QLatin1String("GroupWindow"))
    return new QAccessibleWidget(widget, QAccessible::Window);
  // The drawing area shows the apparatus: a picture, named and described by its widget.
  if (className == QLatin1String("TPaintBox"))
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  // A bevel is a dividing line.
  if (className == QLatin1String("TBevel"))
    return new QAccessibleWidget(widget, QAccessible::Separator);
  // The bench's fields, and any field made read-only before anything asked for its interface; Qt's
  // own interface calls every line edit editable, and cuts the last character off Orca's reading.
  if (className == QLatin1String("QLineEdit")) {
    auto* field = static_cast<QLineEdit*>(widget);
    if (field->isReadOnly() || field->window()->inherits("TForm1"))
      return new FieldAccessible(field);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(BenchAccessibleFactory);
    if (qApp != nullptr) qApp->installEventFilter(new CaretToldAhead(qApp));
    return true;
  }();
  (void)installed;
}

QString StopwatchSpeech(const QString& name, const QString& reading) {
  return QStringLiteral("%1: %2 секунды").arg(name, reading);
}

void AnnounceReading(QLabel* stopwatch) {
  // The name changes at every tick without a word, or a screen reader would be flooded; at the stop
  // it is told once (the focus that follows makes it spoken).
  QAccessibleEvent nameChanged(stopwatch, QAccessible::NameChanged);
  eventSink(&nameChanged);
}

void Announce(QWidget* window, const QString& text, int delayMs) {
  auto* notice =
      window->findChild<Announcement*>(QStringLiteral("Announcement"), Qt::FindDirectChildrenOnly);
  if (notice == nullptr) notice = new Announcement(window);
  if (delayMs > 0)
    notice->SayLater(text, delayMs);
  else
    notice->Say(text);
}

AccessibleEventSink SetAccessibleEventSink(AccessibleEventSink sink) {
  const AccessibleEventSink previous = eventSink;
  eventSink = sink != nullptr ? sink : ToAssistiveTechnology;
  return previous;
}

#include "accessibility.moc"
