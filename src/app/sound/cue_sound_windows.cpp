// The cue's sound on Windows: PlaySound plays a WAVE image from memory asynchronously (winmm, a
// system DLL), cutting any sound it is still playing. The images live as long as the player.

#include <windows.h>
// mmsystem.h needs windows.h's types first.
#include <mmsystem.h>

#include <cstdint>
#include <vector>

#include "sound/cue_sound.h"
#include "sound/tone.h"

struct CueSound::Device {
  bool open = false;
  std::function<void(const Call&)> observer;
  const std::vector<std::uint8_t> crossing =
      oberbeck::WaveImage(oberbeck::ToneSamples(oberbeck::kCrossingTone));
  const std::vector<std::uint8_t> step =
      oberbeck::WaveImage(oberbeck::ToneSamples(oberbeck::kStepTone));
};

CueSound::CueSound() : device_(std::make_unique<Device>()) {}

CueSound::~CueSound() {
  Close();
}

bool CueSound::Open() {
  device_->open = waveOutGetNumDevs() > 0;
  return device_->open;
}

void CueSound::Close() {
  if (device_->open) PlaySoundW(nullptr, nullptr, 0);  // stops a sound still playing
  device_->open = false;
}

bool CueSound::IsOpen() const {
  return device_->open;
}

void CueSound::Play(oberbeck::MarkerCue cue, Clock::time_point tickStart, std::string note) {
  if (!device_->open || cue == oberbeck::MarkerCue::None) return;
  const std::vector<std::uint8_t>& image =
      cue == oberbeck::MarkerCue::Crossing ? device_->crossing : device_->step;
  const Clock::time_point called = Clock::now();
  const bool played = PlaySoundW(reinterpret_cast<LPCWSTR>(image.data()), nullptr,
                                 SND_MEMORY | SND_ASYNC | SND_NODEFAULT) != FALSE;
  if (device_->observer) device_->observer({cue, std::move(note), called - tickStart, played});
}

void CueSound::SetObserver(std::function<void(const Call&)> observer) {
  device_->observer = std::move(observer);
}
