// The cue's sound on Linux: ALSA's default output (on a desktop, the sound server behind it),
// opened once when the cue is turned on, fed by a thread of its own so that a tick only hands over
// a request. A newer request cuts the sound still playing: the crossing's tone never waits behind a
// step's tick.

#include <alsa/asoundlib.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "sound/cue_sound.h"
#include "sound/tone.h"

namespace {

// ALSA writes its own complaints (no card, no configuration) to the standard error; a missing
// device is reported by Open() instead.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

constexpr unsigned kLatencyUs = 100000;  // the device's buffer: longer than a step, time to spare

}  // namespace

struct CueSound::Device {
  snd_pcm_t* pcm = nullptr;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable wake;
  bool stop = false;
  bool pending = false;
  oberbeck::MarkerCue cue = oberbeck::MarkerCue::None;
  Clock::time_point tickStart;
  std::string note;
  std::mutex observerMutex;  // the observer has a lock of its own: a request never waits for it
  std::function<void(const Call&)> observer;
  const std::vector<std::int16_t> crossing = oberbeck::ToneSamples(oberbeck::kCrossingTone);
  const std::vector<std::int16_t> step = oberbeck::ToneSamples(oberbeck::kStepTone);

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stop || pending; });
      if (stop) return;
      pending = false;
      const oberbeck::MarkerCue playing = cue;
      const Clock::time_point started = tickStart;
      std::string playingNote = std::move(note);
      lock.unlock();
      const std::vector<std::int16_t>& samples =
          playing == oberbeck::MarkerCue::Crossing ? crossing : step;
      snd_pcm_drop(pcm);
      snd_pcm_prepare(pcm);
      const Clock::time_point called = Clock::now();
      snd_pcm_sframes_t written = snd_pcm_writei(pcm, samples.data(), samples.size());
      if (written < 0 && snd_pcm_recover(pcm, static_cast<int>(written), 1) == 0)
        written = snd_pcm_writei(pcm, samples.data(), samples.size());
      {
        std::lock_guard observing(observerMutex);
        if (observer) observer({playing, std::move(playingNote), called - started, written > 0});
      }
      lock.lock();
    }
  }
};

CueSound::CueSound() : device_(std::make_unique<Device>()) {}

CueSound::~CueSound() {
  Close();
}

bool CueSound::Open() {
  if (IsOpen()) return true;
  snd_lib_error_set_handler(Quiet);
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
  // Writes wait on the player's thread; the open alone must not wait for a busy device.
  snd_pcm_sw_params_t* software = nullptr;
  const bool ready = snd_pcm_nonblock(pcm, 0) == 0 &&
                     snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                                        oberbeck::kToneRate, 1, kLatencyUs) == 0 &&
                     snd_pcm_sw_params_malloc(&software) == 0 &&
                     snd_pcm_sw_params_current(pcm, software) == 0 &&
                     // The sound starts with its first sample, not when the buffer is full.
                     snd_pcm_sw_params_set_start_threshold(pcm, software, 1) == 0 &&
                     snd_pcm_sw_params(pcm, software) == 0;
  snd_pcm_sw_params_free(software);
  if (!ready) {
    snd_pcm_close(pcm);
    return false;
  }
  device_->pcm = pcm;
  device_->stop = false;
  device_->pending = false;
  device_->thread = std::thread([device = device_.get()] { device->Run(); });
  return true;
}

void CueSound::Close() {
  if (!IsOpen()) return;
  {
    std::lock_guard lock(device_->mutex);
    device_->stop = true;
  }
  device_->wake.notify_one();
  device_->thread.join();
  snd_pcm_close(device_->pcm);
  device_->pcm = nullptr;
}

bool CueSound::IsOpen() const {
  return device_->pcm != nullptr;
}

void CueSound::Play(oberbeck::MarkerCue cue, Clock::time_point tickStart, std::string note) {
  if (!IsOpen() || cue == oberbeck::MarkerCue::None) return;
  {
    std::lock_guard lock(device_->mutex);
    device_->cue = cue;
    device_->tickStart = tickStart;
    device_->note = std::move(note);
    device_->pending = true;
  }
  device_->wake.notify_one();
}

void CueSound::SetObserver(std::function<void(const Call&)> observer) {
  std::lock_guard lock(device_->observerMutex);
  device_->observer = std::move(observer);
}
