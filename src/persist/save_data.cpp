/*
 * Holds one save record per world, made and loaded on first access, and copies out the fields that
 * saving hashes.
 */
#include "persist/save_data.hpp"

#include "engine/world.hpp"
#include "persist/save_system.hpp"

namespace stackhive {

namespace {
// One record per game: each world reads the file for itself.
struct SharedRecord {
  std::unique_ptr<SaveData> _instance;
};
std::unique_ptr<SaveData>& Slot() { return hive::World::current().Local<SharedRecord>()._instance; }
}  // namespace

SaveData& SaveData::Instance() {
  std::unique_ptr<SaveData>& slot = Slot();
  if (!slot) {
    // The slot is filled before loading because LoadProgress calls Instance again; an empty slot
    // would recurse without end.
    slot = std::make_unique<SaveData>();
    SaveSystem::LoadProgress();
  }
  return *slot;
}

bool SaveData::InstanceExists() { return static_cast<bool>(Slot()); }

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

// The old record is destroyed, ending references taken from Instance; the next Instance finds the
// slot filled and reads no file.
void SaveData::Reset() { Slot() = std::make_unique<SaveData>(); }

}  // namespace stackhive
