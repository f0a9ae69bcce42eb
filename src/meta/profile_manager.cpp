/*
 * Keeps the avatar choice and the name on screen in step with the run's profile. After a short
 * wait the stored profile is shown through the same path as a tap on an avatar. Taps change only
 * this screen and the menu's pictures; closing the screen copies the choice into Data and saves
 * it.
 */
#include "meta/profile_manager.hpp"

#include "meta/data.hpp"

namespace stackhive {

namespace {

hive::GameObject* OutlineOf(const hive::Image& button) {
  const hive::Transform& t = button.transform();
  return t.childCount() > 0 ? &t.GetChild(0)->gameObject() : nullptr;
}

void ShowPicture(const hive::Ref<hive::Image>& image, const hive::Image& from) {
  if (!image) return;
  image->sprite = from.sprite;
  image->spriteName = from.spriteName;
}

}  // namespace

void ProfileManager::Start() { StartCoroutine(ShowStoredProfile()); }

hive::Routine ProfileManager::ShowStoredProfile() {
  // The run's profile holder loads the save file in its first frame; this waits until it has.
  co_await hive::WaitForSeconds(0.3f);
  // An unset button still adds a null entry, so that icon indices match button indices.
  for (const auto& button : buttonImages) playerIcons.push_back(button ? button->sprite : nullptr);
  HideOutlines();
  if (Data::instance && !Data::instance->firstPlay) {
    SetProfileData(Data::instance->avatarNum, Data::instance->userName);
  } else {
    // A first profile shows its avatar outlined as well, since closing the screen keeps it.
    OnClickAvatarBtn(avatarNum);
  }
}

void ProfileManager::HideOutlines() {
  for (const auto& button : buttonImages) {
    if (hive::GameObject* outline = button ? OutlineOf(*button) : nullptr) outline->SetActive(false);
  }
}

void ProfileManager::OnClickAvatarBtn(int num) {
  // A bad number returns before anything is touched, so the earlier selection and its outline
  // stay.
  if (num < 0 || static_cast<size_t>(num) >= buttonImages.size() || !buttonImages[static_cast<size_t>(num)]) return;
  // All outlines go off before one comes on, so that no more than one avatar looks selected.
  HideOutlines();
  const hive::Image& button = *buttonImages[static_cast<size_t>(num)];
  if (hive::GameObject* outline = OutlineOf(button)) outline->SetActive(true);
  ShowPicture(myAvatar, button);
  ShowPicture(avatarImg, button);
  avatarNum = num;
}

void ProfileManager::OnClickCloseBtn() {
  if (Data::instance) {
    // Clearing this makes the next start show the stored profile instead of the first-run default.
    Data::instance->firstPlay = false;
    Data::instance->avatarNum = avatarNum;
  }
  userName = nameField ? nameField->text : std::string();
  if (nameTxt) nameTxt->text = userName;
  if (Data::instance) {
    Data::instance->userName = userName;
    // SaveMyData copies the holder's fields into the save record, so the flag, avatar and name
    // must all be set before this call.
    Data::instance->SaveMyData();
  }
  if (nameField) nameField->DeactivateInputField();
  if (profileParent) profileParent->SetActive(false);
}

// The name is shown even when the avatar number is refused. userName itself changes only on
// closing, when it is read back from the field.
void ProfileManager::SetProfileData(int num, const std::string& user) {
  OnClickAvatarBtn(num);
  if (nameTxt) nameTxt->text = user;
  if (nameField) nameField->text = user;
}

}  // namespace stackhive
