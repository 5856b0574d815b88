#include "platform/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace {

// The stopwatch: static text whose name carries the reading and whose value is the reading.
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
};

void ToAssistiveTechnology(QAccessibleEvent* event) {
  QAccessible::updateAccessibility(event);
}

AccessibleEventSink eventSink = ToAssistiveTechnology;

QAccessibleInterface* BenchAccessibleFactory(const QString& className, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("TStopwatchLabel"))
    return new StopwatchAccessible(static_cast<QLabel*>(widget));
  // The main window is a window to a screen reader, not a client area.
  if (className == QLatin1String("TForm1"))
    return new QAccessibleWidget(widget, QAccessible::Window);
  // The drawing area shows the apparatus: a picture, named and described by its widget.
  if (className == QLatin1String("TPaintBox"))
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  // A bevel is a dividing line.
  if (className == QLatin1String("TBevel"))
    return new QAccessibleWidget(widget, QAccessible::Separator);
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(BenchAccessibleFactory);
    return true;
  }();
  (void)installed;
}

QString StopwatchSpeech(const QString& name, const QString& reading) {
  return QStringLiteral("%1: %2 секунды").arg(name, reading);
}

void AnnounceReading(QLabel* stopwatch) {
  // The name changes at every tick without a word, or a screen reader would be flooded; at the stop
  // it is told once, and the alert asks for it to be spoken.
  QAccessibleEvent nameChanged(stopwatch, QAccessible::NameChanged);
  eventSink(&nameChanged);
  QAccessibleEvent alert(stopwatch, QAccessible::Alert);
  eventSink(&alert);
}

AccessibleEventSink SetAccessibleEventSink(AccessibleEventSink sink) {
  const AccessibleEventSink previous = eventSink;
  eventSink = sink != nullptr ? sink : ToAssistiveTechnology;
  return previous;
}
