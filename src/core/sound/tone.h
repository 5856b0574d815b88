#pragma once
// The cue's sounds, made in memory: a sine tone as 16-bit mono samples, and the same samples as the
// bytes of a WAVE file, for a player that takes a file's image.

#include <cstdint>
#include <vector>

namespace oberbeck {

inline constexpr unsigned kToneRate = 44100;  // samples per second

struct ToneShape {
  double frequency;     // Hz
  unsigned durationMs;  // the tone's length
  double loudness;      // 0..1 of full scale
};

// The crossing's tone: clear and short; the steps before it: shorter, lower and softer.
inline constexpr ToneShape kCrossingTone{880.0, 150, 0.6};
inline constexpr ToneShape kStepTone{660.0, 30, 0.2};

// The tone's samples at kToneRate, with 5 ms fades at either end so that it starts and stops
// without a click.
std::vector<std::int16_t> ToneSamples(const ToneShape& shape);

// The samples as a whole WAVE file (RIFF, PCM, mono, 16 bits, kToneRate), little-endian.
std::vector<std::uint8_t> WaveImage(const std::vector<std::int16_t>& samples);

}  // namespace oberbeck
