#include "accessibility/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>

#include "accessibility/read_only_field_accessible.h"

namespace {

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

QAccessibleInterface* BenchAccessibleFactory(const QString& className, QObject* object) {
  if (object == nullptr || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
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
  // A field made read-only before anything asked for its interface (the grid's cells); Qt's own
  // interface calls every line edit editable.
  if (className == QLatin1String("QLineEdit")) {
    auto* field = static_cast<QLineEdit*>(widget);
    if (field->isReadOnly()) return new ReadOnlyFieldAccessible(field);
  }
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
  // it is told once (the focus that follows makes it spoken).
  QAccessibleEvent nameChanged(stopwatch, QAccessible::NameChanged);
  eventSink(&nameChanged);
}

AccessibleEventSink SetAccessibleEventSink(AccessibleEventSink sink) {
  const AccessibleEventSink previous = eventSink;
  eventSink = sink != nullptr ? sink : ToAssistiveTechnology;
  return previous;
}
