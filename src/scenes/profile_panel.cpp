/*
 * Builds the menu's profile button and name, and the profile screen with its preview, name field
 * and avatar grid. A new ProfileManager receives pointers to the top row's name and picture as
 * well as to the screen's parts, so one component can keep both places in step. Presses on the
 * avatar button go to the menu, presses in the grid go to the manager, and DONE goes to both. The
 * panel is hidden once it is complete, and the menu keeps the pointer it needs to show it.
 */
#include "scenes/profile_panel.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/ui/ui.hpp"
#include "hud/avatar_pictures.hpp"
#include "hud/name_field_look.hpp"
#include "meta/main_menu_manager.hpp"
#include "meta/profile_manager.hpp"
#include "scenes/ui_kit.hpp"

namespace stackhive {

using hive::Color;
using hive::GameObject;
using hive::Vector2;

namespace {

constexpr Color kHint = Color::FromHex(0x5C6677);
constexpr Color kOutline = Color::FromHex(0xFFB020);

hive::Image* AvatarImage(const char* name, GameObject* parent, Vector2 anchor, Vector2 position, float size,
                         int avatar) {
  auto* image = UiObject(name, parent, anchor, position, {size, size})->AddComponent<hive::Image>();
  image->sprite = AvatarSprite(avatar);
  // The name is read from the sprite just set, so AvatarSprite has to return a picture for every
  // number passed in here.
  image->spriteName = image->sprite->name;
  image->preserveAspect = true;
  return image;
}

// The field: a frame in the focus colour round a white inside, the text from its left, and a hint
// while it is empty.
hive::InputField* NameField(GameObject* card) {
  GameObject* object = UiObject("NameField", card, {0.5f, 0.5f}, {0, 170}, {760, 130});
  auto* frame = object->AddComponent<hive::Image>();
  frame->cornerRadius = 44;
  // The inside is 16 smaller than the frame both ways, which leaves a border of 8 all round. Its
  // corner radius is smaller by the same 8 (44 to 36), so the border keeps its width round the
  // corners; change these sizes together.
  auto* inside = UiObject("Inside", object, {0.5f, 0.5f}, {0, 0}, {744, 114})->AddComponent<hive::Image>();
  inside->cornerRadius = 36;
  inside->raycastTarget = false;
  hive::Text* text = Label("Text", object, {0.5f, 0.5f}, {0, -2}, {680, 110}, "", 64, kInk);
  text->alignment = hive::TextAlignment::MiddleLeft;
  hive::Text* hint =
      Label("Placeholder", object, {0.5f, 0.5f}, {0, -2}, {680, 110}, "Tap to type your name", 54, kHint);
  hint->alignment = hive::TextAlignment::MiddleLeft;
  auto* field = object->AddComponent<hive::InputField>();
  // The limit comes from ProfileManager, so that the field and the manager cannot disagree about
  // how long a name may be.
  field->characterLimit = ProfileManager::kNameLimit;
  auto* look = object->AddComponent<NameFieldLook>();
  look->field = field;
  look->label = text;
  look->placeholder = hint;
  look->frame = frame;
  return field;
}

// Three avatars a row, each with its outline as its first child, a little larger than the badge.
void AvatarGrid(GameObject* card, ProfileManager* profile) {
  constexpr float kButton = 220, kPitch = 260;
  for (int i = 0; i < kAvatarCount; ++i) {
    const int column = i % 3, row = i / 3;
    // Columns are centred on the card and rows go down from -130: avatar 0 is at (-260, -130) and
    // avatar 4, column 1 of row 1, at (0, -390). A third row would be centred at -650, below the
    // middle of the DONE button at -600.
    const Vector2 at{static_cast<float>(column - 1) * kPitch, -130 - static_cast<float>(row) * kPitch};
    const std::string name = "Avatar" + std::to_string(i);
    hive::Image* button = AvatarImage(name.c_str(), card, {0.5f, 0.5f}, at, kButton, i);
    // The extra 44 makes the outline stand out 22 past the badge on each side.
    auto* outline = UiObject("Outline", &button->gameObject(), {0.5f, 0.5f}, {0, 0}, {kButton + 44, kButton + 44})
                        ->AddComponent<hive::Image>();
    outline->sprite = AvatarOutlineSprite();
    outline->color = kOutline;
    outline->raycastTarget = false;
    outline->gameObject().SetActive(false);
    // The lambda copies `i`, so each button keeps its own avatar number after the loop has moved
    // on.
    button->gameObject().AddComponent<hive::Button>()->onClick.Add(*profile,
                                                                   [profile, i] { profile->OnClickAvatarBtn(i); });
    // Added in loop order, so an image's index in this list is its avatar number.
    profile->buttonImages.emplace_back(button);
  }
}

}  // namespace

void BuildProfile(GameObject* canvas, MainMenuManager* menu) {
  // In the menu's top row, across from the wallet, and as clear of the banner's band as the wallet.
  hive::Image* avatar = AvatarImage("ProfileButton", canvas, {0, 1}, {110, kTopRowY - 10}, 130, 0);
  avatar->gameObject().AddComponent<hive::Button>()->onClick.Add(menu, &MainMenuManager::OnClickProfile);
  hive::Text* name = Label("PlayerName", canvas, {0, 1}, {360, kTopRowY - 10}, {340, 90}, "", 54, kInk);
  name->alignment = hive::TextAlignment::MiddleLeft;

  // Made after the avatar button and the name on the same canvas, so that the open screen is drawn
  // over them.
  GameObject* panel = FullScreen("ProfilePanel", canvas);
  // The dimmed menu behind the card takes every touch, so that nothing under it is pressed.
  panel->AddComponent<hive::Image>()->color = Color::FromHex(0x1B2A41, 0.55f);
  GameObject* card = UiObject("Card", panel, {0.5f, 0.5f}, {0, -20}, {920, 1420});
  auto* back = card->AddComponent<hive::Image>();
  back->color = Color::FromHex(0xF7F9FC);
  back->cornerRadius = 64;
  back->raycastTarget = false;
  Label("Title", card, {0.5f, 0.5f}, {0, 590}, {800, 130}, "PROFILE", 96, kInk);
  hive::Image* preview = AvatarImage("ProfileAvatar", card, {0.5f, 0.5f}, {0, 410}, 220, 0);
  preview->raycastTarget = false;
  Label("NameHint", card, {0.5f, 0.5f}, {0, 270}, {760, 70}, "YOUR NAME", 54, kHint);
  Label("AvatarHint", card, {0.5f, 0.5f}, {0, 40}, {760, 70}, "PICK AN AVATAR", 54, kHint);

  // The manager lives outside the panel, so hiding the panel leaves it active.
  auto* profile = hive::CreateGameObject("ProfileManager")->AddComponent<ProfileManager>();
  profile->profileParent = panel;
  profile->nameTxt = name;
  profile->avatarImg = avatar;
  profile->myAvatar = preview;
  profile->nameField = NameField(card);
  AvatarGrid(card, profile);
  hive::Button* close = RoundButton("ProfileCloseButton", card, {0, -600}, "DONE", kButtonGreen);
  close->onClick.Add(profile, &ProfileManager::OnClickCloseBtn);
  close->onClick.Add(menu, &MainMenuManager::OnCloseProfile);

  panel->SetActive(false);
  menu->profilePanel = panel;
}

}  // namespace stackhive
