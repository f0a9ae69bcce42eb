#include "persist/save_data.hpp"

#include "engine/world.hpp"
#include "persist/save_system.hpp"

namespace stackhive {

std::unique_ptr<SaveData> SaveData::_instance;
uint64_t SaveData::_world = 0;

SaveData& SaveData::Instance() {
  // One record per run of the game: a new world is a new run.
  if (!InstanceExists()) {
    _instance = std::make_unique<SaveData>();
    _world = hive::World::current().serial();
    SaveSystem::LoadProgress();
  }
  return *_instance;
}

bool SaveData::InstanceExists() { return _instance && _world == hive::World::current().serial(); }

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
