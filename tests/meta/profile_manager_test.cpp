// The profile screen in the menu: the first run opens it, closing it commits the avatar and the name
// to the run's profile and the save file, and the menu shows them then and on every later load.
#include "meta/profile_manager.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/services/file_io.hpp"
#include "engine/services/recording_audio.hpp"
#include "engine/ui/rect_transform.hpp"
#include "hud/avatar_pictures.hpp"
#include "hud/name_field_look.hpp"
#include "meta/data.hpp"
#include "persist/save_system.hpp"
#include "scenes/build_list.hpp"
#include "support/case_names.hpp"
#include "support/world_fixture.hpp"

namespace stackhive::test {
namespace {

class ProfileTest : public hive::test::WorldFixture {
 protected:
  void OpenMenu() {
    GameplayValues values;
    values.layouts = {LayoutData{30, "", {}}};
    world().scenes().SetBuildList(BuildList(values));
    LoadMenu();
  }
  // Loads the menu scene again, as coming home from play does, past the profile screen's wait.
  void LoadMenu() {
    world().scenes().LoadNow(world().scenes().IndexOf("MainMenu"));
    Advance(0.4);
  }
  ProfileManager& Profile() { return *world().FindObjectOfType<ProfileManager>(); }
  bool PanelShown() { return Named("ProfilePanel").activeSelf(); }
  const hive::SpriteData* Shown(const std::string& image) {
    return Named(image).GetComponent<hive::Image>()->sprite.get();
  }
  // The avatars whose outline shows, as their numbers in a row.
  std::string Outlined() {
    std::string on;
    for (int i = 0; i < kAvatarCount; ++i) {
      if (Named("Avatar" + std::to_string(i)).transform().GetChild(0)->gameObject().activeSelf())
        on += std::to_string(i);
    }
    return on;
  }
  int Clicks() {
    auto* audio = dynamic_cast<hive::RecordingAudio*>(world().services().audio.get());
    int n = 0;
    for (const auto& play : audio->TakeNew()) n += play.kind == hive::AudioPlayKind::OneShot && play.clip == "Click";
    return n;
  }
  void Type(const std::string& text) {
    world().input().TypeText(text.c_str());
    Frames(1);
  }
  nlohmann::json SavedFile() { return nlohmann::json::parse(*hive::ReadWholeFile(SaveSystem::GetSavePath())); }
};

TEST_F(ProfileTest, TheFirstRunOpensTheProfileWithAClickAndTheOutlineFollowsTheChosenAvatar) {
  ASSERT_FALSE(SaveSystem::SaveExists());
  OpenMenu();
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(Clicks(), 1);
  // The avatar a close would keep is the one outlined.
  EXPECT_EQ(Outlined(), "0");
  for (const int avatar : {4, 1, 1, 5, 0}) {
    TapOn("Avatar" + std::to_string(avatar));
    EXPECT_EQ(Outlined(), std::to_string(avatar));
    EXPECT_EQ(Shown("ProfileAvatar"), AvatarSprite(avatar).get());
    EXPECT_EQ(Shown("ProfileButton"), AvatarSprite(avatar).get());
    EXPECT_EQ(Profile().avatarNum, avatar);
  }
  // Nothing reaches the save file before the screen closes.
  EXPECT_TRUE(SavedFile()["firstPlay"].get<bool>());
}

// The field shows where typing goes: a hint while empty and idle, then the focus colour and a caret
// after the text that blinks in real time, and the hint again once the typing ends on an empty text.
TEST_F(ProfileTest, TheNameFieldShowsItsFocusWithABlinkingCaret) {
  OpenMenu();
  auto* look = world().FindObjectOfType<NameFieldLook>();
  const auto caretShows = [&] { return look->label->text == Profile().nameField->text + "|"; };
  EXPECT_TRUE(look->placeholder->gameObject().activeSelf());
  EXPECT_EQ(look->frame->color, look->idleColor);
  TapOn("NameField");
  Type("Ann");
  EXPECT_FALSE(look->placeholder->gameObject().activeSelf());
  EXPECT_EQ(look->frame->color, look->focusedColor);
  int on = 0, off = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    (caretShows() ? on : off) += 1;
    if (!caretShows()) {
      EXPECT_EQ(look->label->text, "Ann");
    }
  }
  EXPECT_GT(on, 0);
  EXPECT_GT(off, 0);
  world().input().PressKey(hive::KeyCode::Backspace);
  Frames(1);
  world().input().ReleaseKey(hive::KeyCode::Backspace);
  world().input().PressKey(hive::KeyCode::Return);
  Frames(1);
  EXPECT_FALSE(Profile().nameField->isFocused());
  EXPECT_EQ(look->label->text, "An");
  EXPECT_EQ(look->frame->color, look->idleColor);
}

struct CloseCase {
  const char* what;
  int avatar;  // -1: none chosen
  const char* typed;
  int storedAvatar;
  const char* storedName;
  friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.what; }
};

class ProfileCloseTest : public ProfileTest, public ::testing::WithParamInterface<CloseCase> {};

// Typed into the field, committed by the close button, written to the file, read back by a new run's
// holder and shown by the next menu in the label and the field, with the avatar outlined.
TEST_P(ProfileCloseTest, ClosingStoresTheAvatarAndTheNameThatTheNextMenuShows) {
  const CloseCase& c = GetParam();
  OpenMenu();
  if (c.avatar >= 0) TapOn("Avatar" + std::to_string(c.avatar));
  TapOn("NameField");
  ASSERT_TRUE(Profile().nameField->isFocused());
  if (*c.typed != '\0') Type(c.typed);
  Clicks();
  TapOn("ProfileCloseButton");
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(Named("PlayerName").GetComponent<hive::Text>()->text, c.storedName);

  const nlohmann::json saved = SavedFile();
  EXPECT_FALSE(saved["firstPlay"].get<bool>());
  EXPECT_EQ(saved["avatarNum"], c.storedAvatar);
  EXPECT_EQ(saved["userName"], c.storedName);

  // A new run: the record and the holder come from the file alone.
  SaveData::Reset();
  Data::instance->userName = "someone else";
  Data::instance->LoadSavedData();
  EXPECT_EQ(Data::instance->userName, c.storedName);
  LoadMenu();
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Named("PlayerName").GetComponent<hive::Text>()->text, c.storedName);
  EXPECT_EQ(Profile().nameField->text, c.storedName);
  EXPECT_EQ(Shown("ProfileButton"), AvatarSprite(c.storedAvatar).get());
  EXPECT_EQ(Outlined(), std::to_string(c.storedAvatar));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileCloseTest,
    ::testing::Values(CloseCase{"an empty name and the avatar the screen starts with", -1, "", 0, ""},
                      CloseCase{"a name with spaces", 3, "Ann Lee", 3, "Ann Lee"},
                      // Two, three and four bytes a character.
                      CloseCase{"a name beyond ASCII", 5, "Zoë 蜜蜂 🐝", 5, "Zoë 蜜蜂 🐝"},
                      CloseCase{"a name cut at 16 characters", 2, "ABCDEFGHIJKLMNOPQRS", 2, "ABCDEFGHIJKLMNOP"},
                      CloseCase{"a name of two-byte characters cut at 16 of them", 1, "éééééééééééééééééé", 1,
                                "éééééééééééééééé"}),
    hive::test::PrintedName());

}  // namespace
}  // namespace stackhive::test
