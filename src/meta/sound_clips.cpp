#include "meta/sound_clips.hpp"

#include <array>
#include <future>
#include <utility>

#include "meta/sound_synth.hpp"

namespace stackhive {

namespace {

struct Effect {
  const char* name;
  std::vector<float> (*make)();
  float seconds;
};
constexpr std::array<Effect, 8> kEffects = {{{"Click", synth::Click, synth::kClickSeconds},
                                             {"Drop", synth::Drop, synth::kDropSeconds},
                                             {"Knock", synth::Knock, synth::kKnockSeconds},
                                             {"Bounce", synth::Bounce, synth::kBounceSeconds},
                                             {"Break", synth::Break, synth::kBreakSeconds},
                                             {"Star", synth::Star, synth::kStarSeconds},
                                             {"Win", synth::Win, synth::kWinSeconds},
                                             {"Lose", synth::Lose, synth::kLoseSeconds}}};

// The music, the longest to make, on a thread of its own from PrepareSoundClips on.
std::future<std::vector<float>>& MusicOnTheWay() {
  static std::future<std::vector<float>> music;
  return music;
}

// Synthesis runs once per run, when a clip's samples are first read; every scene that builds the
// sound service copies the same samples.
const std::array<std::vector<float>, kEffects.size()>& EffectSamples() {
  static const auto samples = [] {
    std::array<std::vector<float>, kEffects.size()> made;
    for (size_t i = 0; i < kEffects.size(); ++i) made[i] = kEffects[i].make();
    return made;
  }();
  return samples;
}

// The music's samples, taken from the worker the first time a clip's samples are read (or made here
// when no worker was started).
const std::vector<float>& MusicSamples() {
  static const std::vector<float> samples = [] {
    std::future<std::vector<float>>& music = MusicOnTheWay();
    return music.valid() ? music.get() : synth::Music();
  }();
  return samples;
}

}  // namespace

void PrepareSoundClips() {
#ifndef __EMSCRIPTEN__
  // Once a run: later sessions find the samples made.
  static bool asked = false;
  if (asked) return;
  asked = true;
  MusicOnTheWay() = std::async(std::launch::async, synth::Music);
#endif
}

SoundClips MakeSoundClips() {
  SoundClips clips;
  // A backend reads a clip's samples when it first plays it: until then no scene waits for them.
  for (size_t i = 0; i < kEffects.size(); ++i) {
    const Effect& effect = kEffects[i];
    clips.effects.push_back(
        {effect.name, hive::AudioClip::FromMaker(effect.name, synth::SamplesIn(effect.seconds), synth::kSampleRate,
                                                 [i] { return EffectSamples()[i]; })});
  }
  clips.music =
      hive::AudioClip::FromMaker("Music", synth::MusicSampleCount(), synth::kSampleRate, [] { return MusicSamples(); });
  return clips;
}

}  // namespace stackhive
