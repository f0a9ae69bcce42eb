#pragma once
#include <memory>
#include <vector>

#include "engine/services/audio_clip.hpp"
#include "meta/sounds.hpp"

namespace stackhive {

// Every clip the sound service plays: the effect catalogue and the looping music.
struct SoundClips {
  std::vector<Sounds> effects;
  std::shared_ptr<hive::AudioClip> music;
};

// The effects "Click", "Drop", "Knock", "Bounce", "Break", "Star", "Win" and "Lose" and the
// music, as clips of synthesized samples (see sound_synth.hpp). The samples are made or taken when a
// backend first reads them, so that building a scene never waits for them.
SoundClips MakeSoundClips();
// Starts making the music on a worker thread, so that the first read finds it made instead of making
// it there; call it early, once, from the main thread.
void PrepareSoundClips();

}  // namespace stackhive
