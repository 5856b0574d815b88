/*
 * Synthesises a sine tone as 16-bit samples and packs samples into an in-memory WAVE file.
 * ToneSamples computes the faded wave; WaveImage appends a 44-byte header and then the samples
 * through Put and PutTag.
 */
#include "sound/tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace oberbeck {

std::vector<std::int16_t> ToneSamples(const ToneShape& shape) {
  const std::size_t count = std::size_t{kToneRate} * shape.durationMs / 1000;
  // A 30 ms tone has 1323 samples and fades of 220; the count / 2 cap keeps the fades of a very
  // short tone from overlapping.
  const std::size_t fade = std::min<std::size_t>(kToneRate * 5 / 1000, count / 2);
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    double gain = shape.loudness;
    const std::size_t edge = std::min(i, count - 1 - i);
    // With fewer than two samples fade is 0 and this test fails, so nothing is divided by zero.
    if (edge < fade) gain *= static_cast<double>(edge) / static_cast<double>(fade);
    const double phase = 2.0 * std::numbers::pi * shape.frequency * static_cast<double>(i) /
                         static_cast<double>(kToneRate);
    samples[i] = static_cast<std::int16_t>(std::lround(32767.0 * gain * std::sin(phase)));
  }
  return samples;
}

namespace {

// Least significant byte first whatever the host's order: 44100 (0xAC44) in 4 bytes becomes 44 AC
// 00 00.
void Put(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& bytes, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> WaveImage(const std::vector<std::int16_t>& samples) {
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(44 + dataSize);
  PutTag(bytes, "RIFF");
  // Counts the bytes after this field: the header less its first 8, plus the data.
  Put(bytes, 36 + dataSize, 4);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  Put(bytes, 16, 4);             // the format chunk's size
  Put(bytes, 1, 2);              // PCM
  Put(bytes, 1, 2);              // mono
  Put(bytes, kToneRate, 4);      // samples per second
  Put(bytes, kToneRate * 2, 4);  // bytes per second
  Put(bytes, 2, 2);              // bytes per sample frame
  Put(bytes, 16, 2);             // bits per sample
  PutTag(bytes, "data");
  Put(bytes, dataSize, 4);
  for (const std::int16_t sample : samples) Put(bytes, static_cast<std::uint16_t>(sample), 2);
  return bytes;
}

}  // namespace oberbeck
