// The cue's tones: their length, loudness and quiet edges, and the WAVE image a player reads.
#include "sound/tone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace oberbeck {
namespace {

int Peak(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  return peak;
}

TEST(ToneSamples, LengthLoudnessAndQuietEdges) {
  for (const ToneShape& shape : {kCrossingTone, kStepTone}) {
    const std::vector<std::int16_t> samples = ToneSamples(shape);
    ASSERT_EQ(samples.size(), std::size_t{kToneRate} * shape.durationMs / 1000);
    const int full = static_cast<int>(32767 * shape.loudness);
    // The middle reaches the loudness (a sine's peak within a sample's step of it) and no more.
    EXPECT_GE(Peak(samples, samples.size() / 4, samples.size() * 3 / 4), full * 98 / 100);
    EXPECT_LE(Peak(samples, 0, samples.size()), full + 1);
    // The first and last millisecond are faded: no click.
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);
    EXPECT_LT(Peak(samples, 0, kToneRate / 1000), full / 4);
    EXPECT_LT(Peak(samples, samples.size() - kToneRate / 1000, samples.size()), full / 4);
  }
  // The steps are softer than the crossing.
  EXPECT_LT(kStepTone.loudness, kCrossingTone.loudness / 2);
}

TEST(WaveImage, HeaderAndLittleEndianSamples) {
  const std::vector<std::int16_t> samples = {0, 1, -1, 0x1234};
  const std::vector<std::uint8_t> wave = WaveImage(samples);
  const std::vector<std::uint8_t> expected = {'R',  'I',  'F',  'F',  44,  0,   0,    0,    'W',
                                              'A',  'V',  'E',  'f',  'm', 't', ' ',  16,   0,
                                              0,    0,    1,    0,    1,   0,   0x44, 0xAC, 0,
                                              0,    0x88, 0x58, 0x01, 0,  // 44100, 88200
                                              2,    0,    16,   0,    'd', 'a', 't',  'a',  8,
                                              0,    0,    0,    0,    0,   1,   0,    0xFF, 0xFF,
                                              0x34, 0x12};
  EXPECT_EQ(wave, expected);
}

}  // namespace
}  // namespace oberbeck
