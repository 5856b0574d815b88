#pragma once
// The cue's sound player: plays the crossing's tone or a step's tick without ever holding up the
// caller (the run's 10 ms tick). One half per system: cue_sound_linux.cpp plays through ALSA on a
// thread of its own; cue_sound_windows.cpp hands a WAVE image in memory to PlaySound, which plays
// it asynchronously. Neither needs a sound file.
//
// A machine without a sound device is no error: Open() says false, and Play() does nothing.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "simulation/marker_cue.h"

class CueSound {
 public:
  using Clock = std::chrono::steady_clock;

  // One call of the system's sound function, as an observer hears of it: which cue, the note the
  // caller gave with it, the time from the tick's start to the call, and whether the system took
  // the sound.
  struct Call {
    oberbeck::MarkerCue cue;
    std::string note;
    Clock::duration delay;
    bool played;
  };

  CueSound();
  ~CueSound();
  CueSound(const CueSound&) = delete;
  CueSound& operator=(const CueSound&) = delete;

  // Takes the sound device (the system's default output); false when there is none. May take a
  // moment: call it from a menu command or at start-up, not from a tick.
  bool Open();
  void Close();
  bool IsOpen() const;

  // Plays the cue's sound from its start, cutting a sound still playing; returns at once.
  // `tickStart` is when the tick that decided it began.
  void Play(oberbeck::MarkerCue cue, Clock::time_point tickStart, std::string note = {});

  // Called after each call of the system's sound function (on the player's own thread on Linux);
  // once SetObserver returns, the previous observer is no longer running.
  void SetObserver(std::function<void(const Call&)> observer);

  struct Device;  // the system's half

 private:
  std::unique_ptr<Device> device_;
};
