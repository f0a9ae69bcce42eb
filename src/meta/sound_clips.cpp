#include "meta/sound_clips.hpp"

namespace stackhive {

SoundClips MakeSoundClips() {
  SoundClips clips;
  const struct {
    const char* name;
    float seconds;
  } effects[] = {{"Click", 0.08f}, {"Drop", 0.25f},  {"Knock", 0.12f},
                 {"Bounce", 0.2f}, {"Break", 0.35f}, {"Star", 0.5f}};
  for (const auto& effect : effects) {
    clips.effects.push_back({effect.name, hive::AudioClip::Named(effect.name, effect.seconds)});
  }
  clips.music = hive::AudioClip::Named("Music", 60.0f);
  return clips;
}

}  // namespace stackhive
