// The run's sound cue on the main window: the popup menu's switch, kept between runs of the
// program, and at every run tick the core's decision handed to the sound player. Off by default.
//
// OBERBECK_CUE_TRACE, when set, names a file that gets one line per call of the system's sound
// function: the cue, the stopwatch's reading and path at its tick, and the delay from the tick's
// start to the call (for the measurements and the accessibility test).

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "accessibility/accessibility.h"
#include "errors/guard.h"
#include "shell/form1.h"
#include "sound/cue_sound.h"

namespace {

const QString kCueText = QStringLiteral("Звуковой сигнал на пути h");
const QString kNoSoundText = QStringLiteral("Звуковой сигнал на пути h (звук недоступен)");
const QString kCueKey = QStringLiteral("run/soundCue");
const QString kCueOnSpeech = QStringLiteral("Звуковой сигнал на пути h включён");
const QString kCueOffSpeech = QStringLiteral("Звуковой сигнал на пути h выключен");

const char* CueName(oberbeck::MarkerCue cue) {
  return cue == oberbeck::MarkerCue::Crossing ? "crossing" : "step";
}

// The trace's lines, written on the player's thread.
void TraceTo(CueSound& sound, const char* path) {
  auto file = std::shared_ptr<std::FILE>(std::fopen(path, "a"), [](std::FILE* f) {
    if (f != nullptr) std::fclose(f);
  });
  if (file == nullptr) return;
  sound.SetObserver([file](const CueSound::Call& call) {
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(call.delay).count();
    std::fprintf(file.get(), "%s %s delay_us=%lld played=%d\n", CueName(call.cue),
                 call.note.c_str(), static_cast<long long>(us), call.played ? 1 : 0);
    std::fflush(file.get());
  });
}

// Where the choice is kept: the user's settings of the program.
QSettings CueSettings() {
  return QSettings(QStringLiteral("ru.physlab"), QStringLiteral("Oberbeck"));
}

}  // namespace

void TForm1::CreateSoundCue() {
  sound_ = std::make_unique<CueSound>();
  if (const char* trace = std::getenv("OBERBECK_CUE_TRACE"); trace != nullptr && *trace != '\0')
    TraceTo(*sound_, trace);
  PopupMenu1->addSeparator();
  SoundCueItem = PopupMenu1->addAction(kCueText);
  SoundCueItem->setObjectName(QStringLiteral("SoundCueItem"));
  SoundCueItem->setCheckable(true);
  connect(SoundCueItem, &QAction::triggered, this,
          Guarded([this](bool on) { SetSoundCue(on, true); }));
  if (CueSettings().value(kCueKey, false).toBool()) SetSoundCue(true, false);
}

void TForm1::SetSoundCue(bool on, bool keep) {
  soundCueOn_ = on;
  bool available = true;
  if (on) {
    available = sound_->Open();
  } else {
    sound_->Close();
  }
  SoundCueItem->setChecked(on);
  SoundCueItem->setText(available ? kCueText : kNoSoundText);
  if (keep) {
    CueSettings().setValue(kCueKey, on);
    // The menu has closed: the new state is said, not left to be found.
    Announce(this,
             !on         ? kCueOffSpeech
             : available ? kCueOnSpeech
                         : kCueOnSpeech + QStringLiteral(", звук недоступен"),
             kAfterFocusMs);
  }
}

bool TForm1::SoundCueOn() const {
  return soundCueOn_;
}

CueSound& TForm1::Sound() {
  return *sound_;
}

void TForm1::TickComputed(const oberbeck::SimulationState& before) {
  if (!soundCueOn_ || !sound_->IsOpen()) return;
  // The system refused a sound (a device unplugged): the menu says so, as when there was none.
  if (sound_->Refused() && SoundCueItem->text() != kNoSoundText)
    SoundCueItem->setText(kNoSoundText);
  const std::optional<oberbeck::Extended> h = oberbeck::CuePath(Edit61->text().toStdString());
  if (!h) return;
  const oberbeck::MarkerCue cue = cues_.AfterTick(*h, before, State);
  if (cue == oberbeck::MarkerCue::None) return;
  char paths[64];
  std::snprintf(paths, sizeof paths, " path=%.6f before=%.6f", State.LoadPath, before.LoadPath);
  sound_->Play(cue, tickStart_, "clock=" + Label2->text().toStdString() + paths);
}
