#include "persist/save_data.hpp"

#include "engine/world.hpp"
#include "persist/save_system.hpp"

namespace stackhive {

std::unique_ptr<SaveData> SaveData::_instance;
uint64_t SaveData::_world = 0;

SaveData& SaveData::Instance() {
  // One record per run of the game: a new world is a new run.
  const uint64_t world = hive::World::current().serial();
  if (!_instance || _world != world) {
    _instance = std::make_unique<SaveData>();
    _world = world;
    SaveSystem::LoadProgress();
  }
  return *_instance;
}

SaveData SaveData::CreateSaveObject() {
  const SaveData& shared = Instance();
  SaveData copy;
  copy.Music = shared.Music;
  copy.SFX = shared.SFX;
  copy.Haptic = shared.Haptic;
  copy.firstPlay = shared.firstPlay;
  copy.Level = shared.Level;
  copy.cash = shared.cash;
  copy.avatarNum = shared.avatarNum;
  copy.userName = shared.userName;
  return copy;
}

void SaveData::Reset() {
  _instance = std::make_unique<SaveData>();
  _world = hive::World::current().serial();
}

}  // namespace stackhive
