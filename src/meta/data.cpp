/*
 * Copies the profile fields between this component and the shared SaveData record, around
 * SaveSystem's load and save calls.
 */
#include "meta/data.hpp"

#include "engine/run_survivor.hpp"
#include "persist/save_data.hpp"
#include "persist/save_system.hpp"

namespace stackhive {

void Data::Awake() { hive::KeepFirstForTheRun(instance, *this); }

void Data::Start() {
  // With no save yet, the fields keep the values they already have.
  if (SaveSystem::SaveExists()) LoadSavedData();
}

void Data::LoadSavedData() {
  SaveSystem::LoadProgress();
  const SaveData& saved = SaveData::Instance();
  firstPlay = saved.firstPlay;
  userName = saved.userName;
  avatarNum = saved.avatarNum;
}

void Data::SaveMyData() {
  SaveData& saved = SaveData::Instance();
  saved.firstPlay = firstPlay;
  saved.userName = userName;
  saved.avatarNum = avatarNum;
  SaveSystem::SaveProgress();
}

}  // namespace stackhive
