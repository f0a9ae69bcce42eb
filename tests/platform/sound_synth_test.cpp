#include "meta/sound_synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "meta/sound_clips.hpp"

namespace stackhive {
namespace {

float Peak(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

// The sum is kept in double so that small squares still count against a large total. An empty
// vector would give 0 / 0, so callers first assert that there are samples.
float Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Leaves out the wrap from last to first: {0, 0.3, -0.1} gives 0.4. Fewer than two samples give 0.
float LargestStep(const std::vector<float>& s) {
  float step = 0;
  for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

TEST(SoundClipsTest, EveryEffectIsAShortAudibleSoundThatStartsAndEndsQuietly) {
  const SoundClips clips = MakeSoundClips();
  std::vector<std::string> names;
  for (const Sounds& sound : clips.effects) {
    SCOPED_TRACE(sound.name);
    names.push_back(sound.name);
    ASSERT_NE(sound.clip, nullptr);
    const hive::AudioClip& clip = *sound.clip;
    EXPECT_EQ(clip.name, sound.name);
    ASSERT_FALSE(clip.samples().empty());
    EXPECT_TRUE(clip.sampleRate == 22050 || clip.sampleRate == 44100) << clip.sampleRate;
    EXPECT_GE(clip.length, 0.05f);
    // A level's end has a jingle; everything else is over in half a second.
    const bool jingle = sound.name == "Win" || sound.name == "Lose";
    EXPECT_LE(clip.length, jingle ? 1.5f : 0.5f);
    EXPECT_LE(Peak(clip.samples()), 1.0f);
    EXPECT_GT(Rms(clip.samples()), 0.01f);
    // A sound that starts or stops on a jump is heard as a click.
    EXPECT_LT(std::abs(clip.samples().front()), 0.01f);
    EXPECT_LT(std::abs(clip.samples().back()), 0.01f);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Click", "Drop", "Knock", "Bounce", "Break", "Star", "Win", "Lose"}));
}

TEST(SoundClipsTest, EffectsDifferFromEachOtherAndRepeatExactly) {
  const SoundClips first = MakeSoundClips();
  const SoundClips second = MakeSoundClips();
  for (size_t i = 0; i < first.effects.size(); ++i) {
    SCOPED_TRACE(first.effects[i].name);
    // Exact equality, so synthesis must not depend on anything that changes between calls, such as
    // a random source seeded differently each time.
    EXPECT_EQ(first.effects[i].clip->samples(), second.effects[i].clip->samples());
    // Starting at i + 1 compares each pair once: 15 pairs for six effects.
    for (size_t j = i + 1; j < first.effects.size(); ++j) {
      EXPECT_NE(first.effects[i].clip->samples(), first.effects[j].clip->samples()) << first.effects[j].name;
    }
  }
  EXPECT_EQ(first.music->samples(), second.music->samples());
}

TEST(SoundClipsTest, MusicIsAQuietLoopWithNoJumpWhereItWrapsAround) {
  const SoundClips clips = MakeSoundClips();
  ASSERT_NE(clips.music, nullptr);
  const std::vector<float>& s = clips.music->samples();
  ASSERT_FALSE(s.empty());
  EXPECT_EQ(clips.music->name, "Music");
  EXPECT_GE(clips.music->length, 2.0f);
  EXPECT_LE(clips.music->length, 20.0f);
  EXPECT_LE(Peak(s), 0.5f);
  EXPECT_GT(Rms(s), 0.01f);
  // The wrap is one more step of the waveform: no larger than the steps inside it.
  const float wrap = std::abs(s.front() - s.back());
  // The fixed limit also catches a wrap that equally large steps inside the music would hide.
  EXPECT_LT(wrap, 0.05f);
  EXPECT_LE(wrap, LargestStep(s));
}

// Each test runs in a process of its own, so here the clips find the music made on the worker.
TEST(SoundClipsTest, MusicMadeAheadOnAWorkerIsTheMusicMadeInPlace) {
  PrepareSoundClips();
  // The second call must not disturb the music already under way or finished.
  PrepareSoundClips();
  EXPECT_EQ(MakeSoundClips().music->samples(), synth::Music());
}

// A scene is built with the clips before their samples are made: each clip's length must already be
// its samples'.
TEST(SoundClipsTest, EachClipsLengthIsKnownBeforeItsSamplesAreMade) {
  const SoundClips clips = MakeSoundClips();
  const std::vector<std::pair<std::shared_ptr<hive::AudioClip>, std::vector<float>>> cases = {
      {clips.effects[0].clip, synth::Click()},
      {clips.effects[1].clip, synth::Drop()},
      {clips.effects[2].clip, synth::Knock()},
      {clips.effects[3].clip, synth::Bounce()},
      {clips.effects[4].clip, synth::Break()},
      {clips.effects[5].clip, synth::Star()},
      {clips.effects[6].clip, synth::Win()},
      {clips.effects[7].clip, synth::Lose()},
      {clips.music, synth::Music()}};
  for (const auto& [clip, made] : cases) {
    SCOPED_TRACE(clip->name);
    const float length = clip->length;
    EXPECT_EQ(length, static_cast<float>(made.size()) / static_cast<float>(synth::kSampleRate));
    EXPECT_EQ(clip->samples(), made);
  }
  EXPECT_EQ(synth::MusicSampleCount(), cases.back().second.size());
}

TEST(SoundSynthTest, SynthesisRunsAtTheClipRate) {
  EXPECT_EQ(MakeSoundClips().music->sampleRate, synth::kSampleRate);
  EXPECT_EQ(synth::Click().size(), MakeSoundClips().effects[0].clip->samples().size());
}

}  // namespace
}  // namespace stackhive
