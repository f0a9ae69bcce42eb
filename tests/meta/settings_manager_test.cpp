/*
 * Checks the settings switches from the tap to the stored preference. The fixture builds a live
 * sound service and a screen in one scene, and the tests tap the knobs and then compare four
 * things: the toggle's state, its picture and position, the service's flags, and the preferences.
 * Clicks are counted from the recorded audio. Stored values have to be written before the scene
 * loads, because they are applied when it starts.
 */
#include "meta/settings_manager.hpp"

#include <string>
#include <vector>

#include "engine/services/recording_audio.hpp"
#include "engine/ui/ui.hpp"
#include "meta/sound_manager.hpp"
#include "meta/sound_service_builder.hpp"
#include "persist/pref_keys.hpp"
#include "support/world_fixture.hpp"

namespace stackhive {
namespace {

using hive::test::WorldFixture;

// Knobs are 200 units square, so rows 400 apart can't catch each other's taps. Rows 0 to 3 lie at
// 400, 0, -400 and -800.
constexpr float kRowSpacing = 400;
// The order matches the switch numbers 0, 1 and 2, and also the flags table in the first test; all
// of them are indexed by row.
const PrefKey kKeys[] = {PrefKeys::MusicState, PrefKeys::SFXState, PrefKeys::HapticState};

// The sound service and a settings screen with one switch per row: music, effects, haptics, and
// optionally a fourth with a switch number the service doesn't know.
class SettingsManagerTest : public WorldFixture {
 protected:
  void LoadSettings(std::vector<int> nums = {0, 1, 2}) {
    LoadScene([&](hive::Scene&) {
      BuildSoundService();
      hive::CreateGameObject("EventSystem")->AddComponent<hive::EventSystem>();
      auto* canvas = hive::CreateGameObject("Canvas")->AddComponent<hive::Canvas>();
      settings = hive::CreateGameObject("Settings", &canvas->transform())->AddComponent<SettingsManager>();
      for (size_t row = 0; row < nums.size(); ++row) {
        settings->toggleButtons.push_back(MakeSwitch(nums[row], row, canvas->transform()));
      }
    });
    // One frame lets the service and the screen start, so that tests meet switches already set
    // from the preferences.
    Frames(1);
  }

  static ToggleButtons MakeSwitch(int num, size_t row, hive::Transform& parent) {
    hive::GameObject* knob = hive::CreateGameObject("Switch" + std::to_string(num), &parent);
    auto* rect = knob->AddComponent<hive::RectTransform>();
    rect->sizeDelta = {200, 200};
    rect->SetAnchoredPosition({0, RowY(row)});
    // A name that is neither "on" nor "off", so a picture the screen never set can't pass for a
    // right one.
    knob->AddComponent<hive::Image>()->spriteName = "editor";
    ToggleButtons toggle;
    toggle.btnName = knob->name;
    toggle.toggleBtn = knob->AddComponent<hive::Button>();
    toggle.offSprite.spriteName = "off";
    toggle.onSprite.spriteName = "on";
    toggle.num = num;
    return toggle;
  }
  static float RowY(size_t row) { return kRowSpacing - kRowSpacing * static_cast<float>(row); }

  // Adds the row's offset to the middle of the screen: row 0 is tapped at y 1360, row 3 at y 160.
  void Flip(size_t row) { Tap({540, 960 + RowY(row)}); }
  ToggleButtons& Toggle(size_t row) { return settings->toggleButtons[row]; }
  hive::Transform& Knob(size_t row) { return Toggle(row).toggleBtn->transform(); }
  const std::string& Shown(size_t row) { return Toggle(row).toggleBtn->GetComponent<hive::Image>()->spriteName; }

  // Counts over the whole test, not since the last call, so expected totals include earlier flips.
  size_t Clicks() {
    size_t n = 0;
    for (const hive::AudioPlay& play : dynamic_cast<hive::RecordingAudio&>(*world().services().audio).played()) {
      if (play.kind == hive::AudioPlayKind::OneShot && play.clip == "Click") ++n;
    }
    return n;
  }
  SoundManager& sound() { return *SoundManager::instance; }

  SettingsManager* settings = nullptr;
};

TEST_F(SettingsManagerTest, EachSwitchSlidesItsKnobShowsItsPictureAndStoresTheSwitch) {
  LoadSettings();
  // Pointers to members let one loop check a different flag for each row.
  bool SoundManager::*const flags[] = {&SoundManager::canPlayBg, &SoundManager::canPlaySFX,
                                       &SoundManager::canPlayHaptic};
  for (size_t row = 0; row < 3; ++row) {
    SCOPED_TRACE(kKeys[row].name);
    Flip(row);
    EXPECT_FALSE(Toggle(row).state);
    EXPECT_EQ(Shown(row), "off");
    EXPECT_FALSE(sound().*flags[row]);
    EXPECT_EQ(ReadPref(kKeys[row]), 0);
    // Caught part-way at 0.1 s, the knob must be moving rather than jumping; 0.25 s after the tap
    // it has to rest at its end position.
    Advance(0.1);
    EXPECT_GT(Knob(row).localPosition.x, 0.0f);
    EXPECT_LT(Knob(row).localPosition.x, ToggleButtons::kOffX);
    Advance(0.15);
    EXPECT_FLOAT_EQ(Knob(row).localPosition.x, 45.0f);

    Flip(row);
    Advance(0.25);
    EXPECT_TRUE(Toggle(row).state);
    EXPECT_EQ(Shown(row), "on");
    EXPECT_TRUE(sound().*flags[row]);
    EXPECT_EQ(ReadPref(kKeys[row]), 1);
    EXPECT_FLOAT_EQ(Knob(row).localPosition.x, -43.6f);
  }
}

TEST_F(SettingsManagerTest, WithEffectsOnEveryFlipClicks) {
  LoadSettings();
  // Each of the two rows is flipped off and on again. Music and haptics going off must not silence
  // the click.
  for (size_t row : {0, 2, 0, 2}) Flip(row);
  EXPECT_EQ(Clicks(), 4u);
}

TEST_F(SettingsManagerTest, EffectsOffMakeEveryFlipSilentAndTurningThemOnClicksAtOnce) {
  LoadSettings();
  // The tap that turns effects off is silent as well: the total of 0 below covers all five flips.
  Flip(1);
  for (size_t row : {0, 2, 0, 2}) Flip(row);
  EXPECT_EQ(Clicks(), 0u);
  // The release frame of the tap that turns them on already holds the click.
  Flip(1);
  EXPECT_EQ(Clicks(), 1u);
}

// A switch stored off by an earlier run shows off when the screen first starts, so that its first
// press turns the music on rather than "off" again.
TEST_F(SettingsManagerTest, AButtonShowsTheStoredSwitch) {
  // Must come before the load, since the service reads the preference only at its start.
  WritePref(PrefKeys::MusicState, 0);
  LoadSettings();
  ASSERT_FALSE(sound().canPlayBg);
  EXPECT_FALSE(Toggle(0).state);
  EXPECT_EQ(Shown(0), "off");
  EXPECT_FLOAT_EQ(Toggle(0).toggleBtn->transform().localPosition.x, ToggleButtons::kOffX);
  EXPECT_TRUE(Toggle(1).state);
  EXPECT_EQ(Shown(1), "on");
  Flip(0);
  EXPECT_TRUE(Toggle(0).state);
  EXPECT_TRUE(sound().canPlayBg);
  EXPECT_TRUE(sound().BGAudioSource->isPlaying());
  EXPECT_EQ(ReadPref(PrefKeys::MusicState), 1);
}

TEST_F(SettingsManagerTest, AnUnknownSwitchNumberFlipsOnlyThePicture) {
  // The fourth row carries number 5, so row index and switch number differ here.
  LoadSettings({0, 1, 2, 5});
  Flip(3);
  EXPECT_FALSE(Toggle(3).state);
  EXPECT_EQ(Shown(3), "off");
  EXPECT_TRUE(sound().canPlayBg && sound().canPlaySFX && sound().canPlayHaptic);
  for (const PrefKey& key : kKeys) EXPECT_EQ(ReadPref(key), 1);
  // The click depends on the effects switch alone, so even a switch the service ignores makes one.
  EXPECT_EQ(Clicks(), 1u);
}

}  // namespace
}  // namespace stackhive
