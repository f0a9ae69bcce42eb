#pragma once
#include <memory>
#include <string>

#include "engine/services/audio_clip.hpp"

namespace stackhive {

// One entry of the sound-effect catalogue: the name the game plays it by, and its clip.
struct Sounds {
  std::string name;
  std::shared_ptr<hive::AudioClip> clip;
};

}  // namespace stackhive
