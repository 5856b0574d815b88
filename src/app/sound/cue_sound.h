#pragma once
// The cue's sound player: plays the crossing's tone or a step's tick without ever holding up the
// caller (the run's 10 ms tick). One half per system: cue_sound_linux.cpp plays through ALSA on a
// thread of its own; cue_sound_windows.cpp hands a WAVE image in memory to PlaySound, which plays
// it asynchronously. Neither needs a sound file.
//
// The sound is unavailable when Open() fails (no device, a device that refuses the tone's format,
// or no thread to be had for the player) or when the system refuses a sound after it (a device
// unplugged, a sound server gone: Refused()). Neither is an error: Play() then does nothing or
// nothing audible, and the window, which asks on its own thread, says so in its menu. Closing
// never holds up the window for more than a short while, whatever the sound server does.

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
  // Whether the system refused a sound since Open(). On Linux the player's thread finds out, a
  // moment after Play(); on Windows, Play() itself. Either way the window reads it on its own
  // thread (at the next tick).
  bool Refused() const;

  // Plays the cue's sound from its start, cutting a sound still playing; returns at once.
  // `tickStart` is when the tick that decided it began.
  void Play(oberbeck::MarkerCue cue, Clock::time_point tickStart, std::string note = {});

  // Called after each call of the system's sound function, on the thread that made it (the
  // player's own on Linux, Play()'s caller on Windows), for traces and tests; once SetObserver
  // returns, the previous observer is no longer running.
  void SetObserver(std::function<void(const Call&)> observer);

  struct Device;  // the system's half

 private:
  std::unique_ptr<Device> device_;
};
