// The cue's sound on Linux: ALSA's default output (on a desktop, the sound server behind it),
// opened once when the cue is turned on, fed by a thread of its own so that a tick only hands over
// a request. A newer request cuts the sound still playing: the crossing's tone never waits behind a
// step's tick.
//
// The player never blocks in ALSA: the device is opened non-blocking, and the samples are written
// as the device takes them, with waits of a few milliseconds in between that a stop or a newer
// request ends. A sound server that stalls holds up the player at most until the sound's own end
// and a little more, never the window: Close() waits for the player only a short while, and then
// leaves it to end and close the device by itself.

#include <alsa/asoundlib.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "sound/cue_sound.h"
#include "sound/tone.h"

namespace {

// ALSA writes its own complaints (no card, no configuration) to the standard error; a missing
// device is reported by Open() instead.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

constexpr unsigned kLatencyUs = 100000;  // the device's buffer: longer than a step, time to spare
constexpr int kWaitMs = 10;              // one wait for room in the device's buffer
// How long Close() waits for the player to end; a stalled sound server may keep it longer.
constexpr std::chrono::milliseconds kCloseBound{250};
// Beyond the sound's own length, how long the player keeps offering it to a device that takes
// nothing.
constexpr std::chrono::milliseconds kStallBound{500};

using Samples = std::vector<std::int16_t>;

// What the window's CueSound and its player thread share: the device, the request, and whether the
// system refused a sound. It outlives the CueSound while a player left by Close() still runs.
struct Player {
  using Clock = CueSound::Clock;

  // The observer, which survives a player: it is set once per CueSound, for every device opened.
  struct Observing {
    std::mutex mutex;  // a lock of its own: a request never waits for it
    std::function<void(const CueSound::Call&)> observer;
  };

  Player(snd_pcm_t* device, std::shared_ptr<const Samples> crossingSamples,
         std::shared_ptr<const Samples> stepSamples, std::shared_ptr<Observing> observers)
      : pcm(device),
        crossing(std::move(crossingSamples)),
        step(std::move(stepSamples)),
        observing(std::move(observers)) {}

  snd_pcm_t* const pcm;
  const std::shared_ptr<const Samples> crossing;
  const std::shared_ptr<const Samples> step;
  const std::shared_ptr<Observing> observing;

  std::mutex mutex;
  std::condition_variable wake;   // a request or the stop
  std::condition_variable ended;  // the player has closed the device
  bool stop = false;
  bool pending = false;
  bool done = false;
  oberbeck::MarkerCue cue = oberbeck::MarkerCue::None;
  Clock::time_point tickStart;
  std::string note;
  std::atomic<bool> refused{false};

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stop || pending; });
      if (stop) break;
      pending = false;
      const oberbeck::MarkerCue playing = cue;
      const Clock::time_point started = tickStart;
      std::string playingNote = std::move(note);
      lock.unlock();
      const Samples& samples = playing == oberbeck::MarkerCue::Crossing ? *crossing : *step;
      snd_pcm_drop(pcm);
      snd_pcm_prepare(pcm);
      const Clock::time_point called = Clock::now();
      const Written outcome = Write(samples);
      if (outcome.refused) refused = true;
      {
        std::lock_guard observingLock(observing->mutex);
        if (observing->observer)
          observing->observer({playing, std::move(playingNote), called - started, outcome.played});
      }
      lock.lock();
    }
    lock.unlock();
    snd_pcm_close(pcm);
    lock.lock();
    done = true;
    ended.notify_all();
  }

  bool Interrupted() {
    std::lock_guard lock(mutex);
    return stop || pending;
  }

  // Writes the samples as the device makes room for them: whether the device took any, and whether
  // it refused the sound (an error it did not recover from, or nothing taken until the sound would
  // have ended). Ends early, neither played nor refused, at a stop or a newer request.
  struct Written {
    bool played;
    bool refused;
  };
  Written Write(const Samples& samples) {
    const auto length = std::chrono::milliseconds(samples.size() * 1000 / oberbeck::kToneRate);
    const Clock::time_point giveUp = Clock::now() + length + kStallBound;
    std::size_t written = 0;
    bool recovered = false;
    // The first write is always tried: a newer request cuts a sound, it does not refuse it.
    for (bool tried = false; written < samples.size(); tried = true) {
      if (tried && Interrupted()) return {written > 0, false};
      if (tried && Clock::now() >= giveUp) return {written > 0, written == 0};
      const snd_pcm_sframes_t n =
          snd_pcm_writei(pcm, samples.data() + written, samples.size() - written);
      if (n == -EAGAIN) {
        snd_pcm_wait(pcm, kWaitMs);
      } else if (n < 0) {
        // An underrun or a suspended device is recovered once; anything else ends the sound.
        if (recovered || snd_pcm_recover(pcm, static_cast<int>(n), 1) < 0)
          return {written > 0, true};
        recovered = true;
      } else {
        written += static_cast<std::size_t>(n);
      }
    }
    return {true, false};
  }
};

}  // namespace

struct CueSound::Device {
  std::shared_ptr<Player> player;  // while open
  std::thread thread;
  const std::shared_ptr<Player::Observing> observing = std::make_shared<Player::Observing>();
  const std::shared_ptr<const Samples> crossing =
      std::make_shared<const Samples>(oberbeck::ToneSamples(oberbeck::kCrossingTone));
  const std::shared_ptr<const Samples> step =
      std::make_shared<const Samples>(oberbeck::ToneSamples(oberbeck::kStepTone));
};

CueSound::CueSound() : device_(std::make_unique<Device>()) {}

CueSound::~CueSound() {
  Close();
}

bool CueSound::Open() {
  if (IsOpen()) return true;
  snd_lib_error_set_handler(Quiet);
  snd_pcm_t* pcm = nullptr;
  // Non-blocking: neither the open nor a write waits for a busy device.
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
  snd_pcm_sw_params_t* software = nullptr;
  const bool ready = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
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
  auto player = std::make_shared<Player>(pcm, device_->crossing, device_->step, device_->observing);
  try {
    device_->thread = std::thread([player] { player->Run(); });
  } catch (const std::system_error&) {
    // The system would make no more threads: no sound, as without a device.
    snd_pcm_close(pcm);
    return false;
  }
  device_->player = std::move(player);
  return true;
}

void CueSound::Close() {
  if (!IsOpen()) return;
  const std::shared_ptr<Player> player = std::move(device_->player);
  std::unique_lock lock(player->mutex);
  player->stop = true;
  player->wake.notify_one();
  const bool ended = player->ended.wait_for(lock, kCloseBound, [&] { return player->done; });
  lock.unlock();
  // A player still held up by the sound server ends by itself and closes the device then.
  if (ended) {
    device_->thread.join();
  } else {
    device_->thread.detach();
  }
}

bool CueSound::IsOpen() const {
  return device_->player != nullptr;
}

bool CueSound::Refused() const {
  return device_->player != nullptr && device_->player->refused;
}

void CueSound::Play(oberbeck::MarkerCue cue, Clock::time_point tickStart, std::string note) {
  if (!IsOpen() || cue == oberbeck::MarkerCue::None) return;
  Player& player = *device_->player;
  {
    std::lock_guard lock(player.mutex);
    player.cue = cue;
    player.tickStart = tickStart;
    player.note = std::move(note);
    player.pending = true;
  }
  player.wake.notify_one();
}

void CueSound::SetObserver(std::function<void(const Call&)> observer) {
  std::lock_guard lock(device_->observing->mutex);
  device_->observing->observer = std::move(observer);
}
