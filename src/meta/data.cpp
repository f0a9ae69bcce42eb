#include "meta/data.hpp"

#include "game/run_survivor.hpp"
#include "meta/main_menu_manager.hpp"
#include "persist/save_data.hpp"
#include "persist/save_system.hpp"

namespace stackhive {

void Data::Awake() { KeepFirstForTheRun(instance, *this); }

void Data::Start() {
  if (SaveSystem::SaveExists()) {
    LoadSavedData();
  } else {
    StartCoroutine(OpenProfileInMenu());
  }
}

hive::Routine Data::OpenProfileInMenu() {
  // The first run: the player names themselves in the menu. The holder starts in the splash, before
  // there is a menu, so it waits for one.
  co_await hive::WaitUntil([] { return static_cast<bool>(MainMenuManager::instance); });
  MainMenuManager::instance->OnClickProfile();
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
