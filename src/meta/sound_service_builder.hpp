#pragma once
#include "engine/game_object.hpp"
#include "meta/sound_clips.hpp"

namespace stackhive {

// Builds the sound service object in the active scene: "SoundManager" with the
// service, its music source on child "BGMusic" (looping, started when the
// service starts) and its effects source on child "SFX". Callbacks run once
// the whole tree exists. Returns the root; a second copy removes itself.
hive::GameObject* BuildSoundService(const SoundClips& clips);
hive::GameObject* BuildSoundService();

}  // namespace stackhive
