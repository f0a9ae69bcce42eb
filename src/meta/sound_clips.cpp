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
};
constexpr std::array<Effect, 6> kEffects = {{{"Click", synth::Click},
                                             {"Drop", synth::Drop},
                                             {"Knock", synth::Knock},
                                             {"Bounce", synth::Bounce},
                                             {"Break", synth::Break},
                                             {"Star", synth::Star}}};

struct Synthesized {
  std::array<std::vector<float>, kEffects.size()> effects;
  std::vector<float> music;
};

// The music, the longest to make, on a thread of its own from PrepareSoundClips on.
std::future<std::vector<float>>& MusicOnTheWay() {
  static std::future<std::vector<float>> music;
  return music;
}

// Synthesis runs once per run; every scene that builds the sound service copies the same samples.
const Synthesized& Samples() {
  static const Synthesized samples = [] {
    Synthesized made;
    for (size_t i = 0; i < kEffects.size(); ++i) made.effects[i] = kEffects[i].make();
    std::future<std::vector<float>>& music = MusicOnTheWay();
    made.music = music.valid() ? music.get() : synth::Music();
    return made;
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
  const Synthesized& samples = Samples();
  SoundClips clips;
  for (size_t i = 0; i < kEffects.size(); ++i) {
    const char* name = kEffects[i].name;
    clips.effects.push_back({name, hive::AudioClip::FromSamples(name, samples.effects[i], synth::kSampleRate)});
  }
  clips.music = hive::AudioClip::FromSamples("Music", samples.music, synth::kSampleRate);
  return clips;
}

}  // namespace stackhive
