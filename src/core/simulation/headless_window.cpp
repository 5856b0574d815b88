/*
 * Keeps what a run does to its window as plain values and, with keepLog set, as text entries in
 * call order. Both timers log through the window's own Log, so their changes interleave with the
 * button's and the offer's in one list.
 */
#include "simulation/headless_window.h"

#include <utility>

namespace oberbeck {

void HeadlessTimer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  log_(name_ + (enabled ? " on" : " off"));
}

void HeadlessTimer::SetInterval(unsigned milliseconds) {
  interval_ = milliseconds;
  log_(name_ + " " + std::to_string(milliseconds));
}

void HeadlessWindow::Log(std::string entry) {
  if (keepLog) log.push_back(std::move(entry));
}

void HeadlessWindow::SetButtonCaption(const std::string& caption) {
  button = caption;
  Log("button " + caption);
}

void HeadlessWindow::SetButtonEnabled(bool enabled) {
  buttonEnabled = enabled;
  Log(enabled ? "button enabled" : "button disabled");
}

void HeadlessWindow::PaintScene() {
  ++paints;
  if (paint_) model_.DrawScene();
}

void HeadlessWindow::OfferResult() {
  ++offers;
  Log("offer " + clock);
}

void HeadlessWindow::TickComputed(const SimulationState& before) {
  if (onTick) onTick(before);
}

void HeadlessWindow::SetFieldRed(InputField field, bool isRed) {
  if (isRed) {
    red.insert(field);
  } else {
    // Erasing an absent field does nothing, so AdmitRun can clear them all first.
    red.erase(field);
  }
}

}  // namespace oberbeck
